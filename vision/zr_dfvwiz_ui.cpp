// The direct field of view wizard's entries and launch, its tree, the
// loading of a run's values (customer defaults in a create, the edited
// instance in an edit), the rule-value readers, the navigator actions and
// the "Input Validation" dialog its steps share.
#include <cstring>
#include <initializer_list>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/assembly.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "vision/zr_dfvwiz_app.h"
#include "vision/zr_dfvwiz_rule.h"

namespace {

using namespace Corvane;
using tessun::ruleParameterFound;

// The run's mark "Direct Field of View", made important; a failed mark or
// delete is the host's severe error; a cancelled run is undone in both
// modes; the event loop follows every create launch.
const tessun::LaunchPolicy& kDfvLaunch =
    tessun::declareLaunch("zr_dfvwiz_ui", "Direct Field of View", [](tessun::LaunchPolicy& p) {
      p.markImportant = true;
      p.helpContext = "DSN_zr_direct_field_of_view";
      p.hostExceptionsOnly = true;
    });

// Set and cleared by the launch through the pointer given in kDfvHooks; a jump checks it before
// use.
ZR_WIZ_app* dfvRunningApp = nullptr;

// Where a navigator action goes.
struct JumpTarget {
  void* unused;
  int group;
  int step;
};

void jumpChosen(void* client) {
  auto* target = static_cast<JumpTarget*>(client);
  ZR_DFVWIZ_jump_to_step(target->group, target->step);
}

// What the keys' fields take: the eye type, the limit type and the two
// angle options are items of their steps' choices; an angle is what the
// limitation angles step accepts (0 to 90 degrees); the sightline length
// what the output step accepts (more than 0).
const tessun::Takes kDfvEyeTypes = tessun::Takes::itemOf(2);
const tessun::Takes kDfvLimitTypes = tessun::Takes::itemOf(2);
const tessun::Takes kDfvEyeRotationOptions = tessun::Takes::itemOf(3);
const tessun::Takes kDfvHeadTurnOptions = tessun::Takes::itemOf(4);
const tessun::Takes kDfvAngles = tessun::Takes::range(0.0, 90.0);
const tessun::Takes kDfvLengths = tessun::Takes::above(0.0);

// A creation colour of the work part, or `fallback` when the host cannot
// tell it or the colour is no colour index. The colour is a default the
// output step shows and lets the user change, so a failed query is shown
// to the user and the run goes on with the fallback.
int creationColour(int type, int selector, int fallback) {
  int colour = 0;
  if (int rc = ES_ask_work_creation_disp_data(type, -1, selector, &colour, nullptr, nullptr)) {
    Corvane::Error::Exception(rc).report("zr_dfvwiz_ui", __LINE__);
    return fallback;
  }
  // A colour outside 1 to 255 counts as no colour index, so for example a returned 0 gives the
  // fallback.
  return colour >= 1 && colour <= 255 ? colour : fallback;
}

// The values a run starts from before the defaults or the instance are read.
struct Values {
  int eyeType = 0;
  char eyellipse[Corvane::ZR_DFVWIZ_TEXT_SIZE] = "";
  int percentile = ZR_EYE_PERCENTILE_NONE;
  double eyePoints[2][3] = {{0, 0, 0}, {0, 0, 0}};
  int limitType = 0;
  int filter = 0;
  int count = 0;
  tessun::HostArray<tag_t> objects;
  tag_t collector = NULL_TAG;
  int eyeOption = 0;
  double eyeAngles[4] = {0, 0, 0, 0};
  int headOption = 0;
  double headAngles[2] = {0, 0};
  int extension = 1;
  double length = 300.0;
  int on[2] = {1, 1};
  int layer[2] = {1, 1};
  int colour[2] = {1, 1};
  int check = 1;
};

void readDefaults(Values& v) {
  using tessun::defaultInteger;
  using tessun::defaultLogical;
  using tessun::defaultReal;
  v.eyeType = defaultInteger("ZR_DFV_EYE_TYPE", 0, kDfvEyeTypes);
  v.limitType = defaultInteger("ZR_DFV_LIMIT_TYPE", 0, kDfvLimitTypes);
  v.eyeOption = defaultInteger("ZR_DFV_EYE_ROTATION_TYPE", 0, kDfvEyeRotationOptions);
  // The eye angle keys are read only for eye rotation option 2; with any other option all four
  // angles stay 0. The head angles at 446 follow the same rule.
  if (v.eyeOption == 2) {
    static const char* const kKeys[] = {"ZR_DFV_EYE_ROTATION_ANG_LEFT", "ZR_DFV_EYE_ROTATION_ANG_RIGHT",
                                        "ZR_DFV_EYE_ROTATION_ANG_UP", "ZR_DFV_EYE_ROTATION_ANG_DOWN"};
    static const double kBuiltIn[] = {30.0, 60.0, 17.0, 4.0};
    for (int i = 0; i < 4; ++i) v.eyeAngles[i] = defaultReal(kKeys[i], kBuiltIn[i], kDfvAngles);
  }
  v.headOption = defaultInteger("ZR_DFV_HEAD_TURN_TYPE", 0, kDfvHeadTurnOptions);
  if (v.headOption == 2) {
    v.headAngles[0] = defaultReal("ZR_DFV_HEAD_TURN_ANG_LEFT", 0.0, kDfvAngles);
    v.headAngles[1] = defaultReal("ZR_DFV_HEAD_TURN_ANG_RIGHT", 0.0, kDfvAngles);
  }
  // A nonzero unit code of the work part is taken as inch, which picks both the _EU sightline key
  // and the inch eye offset below; other parts take the _MU key.
  const bool inch = PART_ask_units(CONTEXT_ask_work_part()) != 0;
  v.length = inch ? defaultReal("ZR_SIGHTLINE_LENGTH_EU", 39.37007874015748, kDfvLengths)
                  : defaultReal("ZR_SIGHTLINE_LENGTH_MU", 1000.0, kDfvLengths);
  v.extension = defaultLogical("ZR_DFV_EXTENSION", 0);
  v.on[0] = defaultLogical("ZR_DFV_BOUNDARY", 0);
  v.on[1] = defaultLogical("ZR_DFV_VISION_FACE", 0);
  v.check = defaultLogical("ZR_DFV_REQUIREMENT_CHECK", 0);

  // The general creation colour, or 2 if it cannot be read, is the fallback for both rows: if the
  // type 3 query returns 300, the boundary gets the general colour.
  const int general = creationColour(0, 0, 2);
  v.colour[0] = creationColour(3, 0, general);
  v.colour[1] = creationColour(70, 2, general);
  // Both rows start on the work layer.
  v.layer[0] = v.layer[1] = base_Layer_AskWork();
  const double side = inch ? 1.2795275590551183 : 32.5;
  // The two default eye points lie at equal and opposite offsets along the second coordinate, with
  // the other coordinates at 0.
  v.eyePoints[0][1] = -side;
  v.eyePoints[1][1] = side;
}

// The objects of a stored list as the displayed part shows them: when the
// work part is a component, each object the component shows stands for the
// work part's object.
void readObjects(const std::string& path, Values& v) {
  int count = 0;
  tag_t* objects = nullptr;
  // v.objects takes the array whether or not the parameter was found; the count is kept only when
  // it was found and the array is not null.
  const bool found = ruleParameterFound(ZR_RL_ask_objs_list(path.c_str(), &count, &objects));
  v.objects.reset(objects);
  v.count = found && objects ? count : 0;
  // Objects are replaced only when the work part is not the displayed part; an object with no
  // occurrence under the work occurrence is kept as it is.
  if (!v.count || CONTEXT_ask_work_part() == CONTEXT_ask_displayed_part()) return;
  const tag_t component = CONTEXT_ask_work_occurrence();
  for (int i = 0; i < v.count; ++i)
    if (tag_t shown = OCC_find_occurrence(component, objects[i])) objects[i] = shown;
}

// Gives the collector only when the list holds exactly one object; an empty list, several objects
// or a missing parameter give NULL_TAG.
tag_t readCollector(const std::string& path) {
  int count = 0;
  tag_t* objects = nullptr;
  const bool found = ruleParameterFound(ZR_RL_ask_objs_list(path.c_str(), &count, &objects));
  tessun::HostArray<tag_t> held(objects);
  return found && count == 1 && objects ? objects[0] : NULL_TAG;
}

// A nonzero return code is raised; the name is copied into the string before held releases it, and
// a null name gives an empty string.
std::string nameOfChain(const char* chain) {
  char* name = nullptr;
  if (int rc = ZR_ask_rule_string(chain, &name)) ERROR_raise(rc);
  tessun::HostString held(name);
  return name ? name : "";
}

// Reads the instance's parameters of these names, as the writer's rows
// read them, into `d`; one the instance lacks keeps its value.
void readDfvRows(const std::string& prefix, ZR_DFVWIZ_rule_data* d, std::initializer_list<const char*> names) {
  tessun::readRows(
      ZR_DFVWIZ_rule_rows(), names, [&prefix](const char* parameter) { return prefix + parameter + ":"; },
      ruleParameterFound, d);
}

void readInstance(ZR_DFVWIZ_app* app, const std::string& name, Values& v) {
  const std::string prefix = "root:" + name + ":";
  const char* p = prefix.c_str();
  auto path = [&](const char* parameter) { return prefix + parameter + ":"; };
  app->setRuleName(name.c_str());
  ZR_DFVWIZ_rule_data d;
  // The eye type and limit type are read first because they decide which of the remaining
  // parameters are read.
  readDfvRows(prefix, &d, {"Group_or_Individual?", "Geometry_or_Angle?"});
  v.eyeType = d.eyeType;
  v.limitType = d.limitType;
  // What is read: the percentile of an eyellipse, the limit types of an
  // instance limited by angles (1) and the edge flag of one limited by
  // geometry (0).
  d.eyellipseBased = v.eyeType == 0;
  d.angleLimit = v.limitType == 1;
  d.geometryLimit = v.limitType == 0;
  if (v.eyeType == 0) {
    // The eyellipse is named also when it is gone, so that the edit can
    // say which.
    const std::string eyellipse = ZR_WIZ_ask_referenced_instance(path("eye").c_str());
    // A name too long for the eyellipse buffer ends the load with a reported failure rather than
    // being cut.
    if (!tessun::checkNameFits(eyellipse.c_str(), "name of the eyellipse", sizeof v.eyellipse))
      throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A name does not fit the wizard's name buffers");
    std::snprintf(v.eyellipse, sizeof v.eyellipse, "%s", eyellipse.c_str());
    readDfvRows(prefix, &d, {"dfv_percentile"});
    v.percentile = d.percentile;
  } else {
    static const char* const kPoints[] = {"left_E", "right_E"};
    for (int side = 0; side < 2; ++side)
      if (!ruleParameterFound(ZR_RL_ask_point(path(kPoints[side]).c_str(), v.eyePoints[side])))
        for (double& c : v.eyePoints[side]) c = 0.0;
    tag_t point = NULL_TAG;
    if (!ruleParameterFound(ZR_RL_ask_object(path("Left_E_ID").c_str(), &point))) point = NULL_TAG;
    app->setLeftPointID(point);
    point = NULL_TAG;
    if (!ruleParameterFound(ZR_RL_ask_object(path("Right_E_ID").c_str(), &point))) point = NULL_TAG;
    app->setRightPointID(point);
    // Both point selections are marked made in an edit of a two-point instance, even when an ID
    // read back as NULL_TAG.
    app->setSelectLPt(true);
    app->setSelectRPt(true);
  }
  if (v.limitType == 1) {
    // The custom angles are written as the user's texts and read back as
    // the numbers they give.
    static const char* const kEye[] = {"CustomEyeRotationAng_left", "CustomEyeRotationAng_Right",
                                       "CustomEyeRotationAng_Up", "CustomEyeRotationAng_Down"};
    readDfvRows(prefix, &d, {"EyeAngLimitType"});
    v.eyeOption = d.eyeOption;
    // A missing custom angle reads as 0, since the rule-number reader returns 0 when the parameter
    // is not found.
    for (int i = 0; i < 4; ++i) v.eyeAngles[i] = ZR_DFVWIZ_ask_rule_number(p, kEye[i]);
    readDfvRows(prefix, &d, {"HeadAngLimitType"});
    v.headOption = d.headOption;
    v.headAngles[0] = ZR_DFVWIZ_ask_rule_number(p, "CustomHeadRotationAng_left");
    v.headAngles[1] = ZR_DFVWIZ_ask_rule_number(p, "CustomHeadRotationAng_Right");
  } else if (v.limitType == 0) {
    readDfvRows(prefix, &d, {"edge?"});
    // Edge instances use the opening-line lists and filter 0; all others use the windshield lists
    // and filter 1. A limit type other than 0 or 1 reads no lists, leaving filter 0 and no
    // objects.
    v.filter = d.edge ? 0 : 1;
    readObjects(path(v.filter == 0 ? "openinglines_used" : "windshield_used"), v);
    v.collector = readCollector(path(v.filter == 0 ? "openinglines_collector" : "windshield_collector"));
  }
  // The extension flag is read from every instance, whatever its limit.
  v.extension = ZR_DFVWIZ_ask_rule_boolean(p, "NoExtension?") ? 0 : 1;
  readDfvRows(prefix, &d,
              {"Extension_Length", "VisionBoundary?", "VisionBoundary_Color", "VisionBoundary_Layer", "VisionBody?",
               "VisionBody_Color", "VisionBody_Layer", "CreateChecker?"});
  // These take d's own defaults when missing, so a missing length gives 0.0 and a missing layer
  // gives 0, which apply later rejects if that row is on.
  v.length = d.extensionLength;
  v.on[0] = d.visionBoundary ? 1 : 0;
  v.colour[0] = d.boundaryColour;
  v.layer[0] = d.boundaryLayer;
  v.on[1] = d.visionBody ? 1 : 0;
  v.colour[1] = d.bodyColour;
  v.layer[1] = d.bodyLayer;
  v.check = d.createChecker ? 1 : 0;
}

// The rule instance an edited object stands for, or none.
tag_t instanceOf(tag_t object) {
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (object == NULL_TAG) return NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
  if (klink != NULL_TAG)
    if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  return instance;
}

// The launch builds the app, loads its values, releases the feature record and tracks the running
// app through dfvRunningApp.
const tessun::LaunchHooks kDfvHooks = {
    [](int mode) -> ZR_WIZ_app* { return ZR_DFVWIZ_build_wizard(mode); },
    [](ZR_WIZ_app* app, int mode, tag_t object) {
      ZR_DFVWIZ_load_edit_values(static_cast<ZR_DFVWIZ_app*>(app), mode, object);
    },
    tessun::releaseFeatureRecord, &dfvRunningApp};

}  // namespace

ZR_DFVWIZ_app* ZR_DFVWIZ_ask_running_app() { return static_cast<ZR_DFVWIZ_app*>(dfvRunningApp); }

ZR_WIZ_design_step* ZR_DFVWIZ_step(ZR_DFVWIZ_app* app, int group, int step) {
  return static_cast<ZR_WIZ_design_step*>(app->getGroupAtIndex(group)->getStepAtIndex(step));
}

ZR_DFVWIZ_eye_ellipse_step* ZR_DFVWIZ_eyellipse_step(ZR_DFVWIZ_app* app) {
  // Index 1 of the eye group is its second step, the eyellipse step in the order build_wizard adds
  // them.
  return static_cast<ZR_DFVWIZ_eye_ellipse_step*>(ZR_DFVWIZ_step(app, ZR_DFVWIZ_EYE_GROUP, 1));
}

// Each reader appends the name and a ':' to the prefix and returns 0, 0.0 or false when the
// parameter is not found.
int ZR_DFVWIZ_ask_rule_integer(const char* prefix, const char* name) {
  int value = 0;
  const std::string path = std::string(prefix) + name + ":";
  return ruleParameterFound(ZR_RL_ask_integer(path.c_str(), &value)) ? value : 0;
}

double ZR_DFVWIZ_ask_rule_number(const char* prefix, const char* name) {
  double value = 0.0;
  const std::string path = std::string(prefix) + name + ":";
  return ruleParameterFound(ZR_RL_ask_number(path.c_str(), &value)) ? value : 0.0;
}

bool ZR_DFVWIZ_ask_rule_boolean(const char* prefix, const char* name) {
  bool value = false;
  const std::string path = std::string(prefix) + name + ":";
  return ruleParameterFound(ZR_RL_ask_boolean(path.c_str(), &value)) ? value : false;
}

void ZR_DFVWIZ_jump_to_step(int group, int step) {
  // With no running wizard, an error dialog is shown and nothing moves.
  if (!dfvRunningApp) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  // Setting the target step and then ending the current dialog's event loop with 0 is what lets
  // the run go on to that step.
  dfvRunningApp->setCurrentStepAt(group, step);
  mtEndEventLoop(static_cast<MT_dialog_p>(dfvRunningApp->askCurrentDialogData()), 0);
}

WIZ_wiznav_3mb_action_s* ZR_DFVWIZ_group_actions(WIZARD_step_group* group, int count, const char* const* labels,
                                                 const int* steps) {
  // The action array and each JumpTarget are persistent allocations; each action jumps to its
  // group's number and the step index at the same position in steps.
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(
      SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s) * static_cast<std::size_t>(count)));
  for (int i = 0; i < count; ++i) {
    auto* target = static_cast<JumpTarget*>(SM_alloc_persistent(sizeof(JumpTarget)));
    *target = {nullptr, group->askGroupNumber(), steps[i]};
    actions[i] = WIZ_wiznav_3mb_action_s();
    actions[i].type = 1;
    actions[i].flags = WIZ_3MB_ENABLED;
    actions[i].label = labels[i];
    actions[i].callback = jumpChosen;
    actions[i].client = target;
    actions[i].byteFlag2 = 1;
  }
  return actions;
}

void ZR_DFVWIZ_show_input_error(int kind, int index) {
  static const char* const kAngles[] = {"Eye Rotation Angle - Left:",
                                        "Eye Rotation Angle - Right:",
                                        "Eye Rotation Angle - Up:",
                                        "Eye Rotation Angle - Down:",
                                        "Head Turn Angle - Left:",
                                        "Head Turn Angle - Right:",
                                        "(Eye Rotation Angle + Head Turn Angle) - Left:",
                                        "(Eye Rotation Angle + Head Turn Angle) - Right:"};
  const char* lines[3] = {nullptr, "The entered value is outside the allowed range.", nullptr};
  // Kind 0 names one of eight angles by index, kind 1 is a layer and kind 2 the extension length;
  // any other kind, or kind 0 with an index outside 0 to 7, shows nothing. For example, kind 0
  // with index 6 names the combined left angle.
  if (kind == 0 && index >= 0 && index <= 7) {
    lines[0] = kAngles[index];
    lines[2] = "The angle must be in the range 0.0 - 90.0 deg.";
  } else if (kind == 1) {
    lines[0] = "Layer:";
    lines[2] = "The value must be between 1 and 256.";
  } else if (kind == 2) {
    lines[0] = "Extension Length:";
    lines[2] = "The value must be greater than 0.0";
  } else {
    return;
  }
  mtErrorDialog("Input Validation", lines, 3);
}

// Mode 1 only changes the title. All groups are made first, each step is added to the group its
// row names, and then the groups are added to the app in table order, so a row's group must be
// below ZR_DFVWIZ_GROUP_COUNT.
ZR_DFVWIZ_app* ZR_DFVWIZ_build_wizard(int mode) {
  static const tessun::TreeGroupRow kGroups[ZR_DFVWIZ_GROUP_COUNT] = {
      {tessun::groupFactory<ZR_WIZ_step_groupFactory>(), "Welcome", "directview_sc.bmp", "directview_bc.bmp"},
      {tessun::groupFactory<ZR_DFVWIZ_eye_groupFactory>(), "Eye Position", "reflectdata_eye_sc.bmp",
       "directview_eye_bc.bmp"},
      {tessun::groupFactory<ZR_DFVWIZ_limit_groupFactory>(), "View Limitation", "directview_limitation_sc.bmp",
       "directview_limitation_bc.bmp"},
      {tessun::groupFactory<ZR_DFVWIZ_output_groupFactory>(), "Output", "display_output_sc.bmp",
       "display_output_bc.bmp"},
      {tessun::groupFactory<ZR_DFVWIZ_chk_groupFactory>(), "Check", "check_sc.bmp", "directview_check_bc.bmp"},
  };
  static const tessun::TreeStepRow kSteps[] = {
      {0, tessun::stepFactory<ZR_DFVWIZ_welcome_stepFactory>(), "Welcome", "directview_sc.bmp", 1,
       "Welcome to Direct Field of View of Zarvan."},
      {1, tessun::stepFactory<ZR_DFVWIZ_eye_type_stepFactory>(), "Eye Type", "directview_sc.bmp", 0,
       "This step allows you to choose the driver type to define the eye position."},
      {1, tessun::stepFactory<ZR_DFVWIZ_eye_ellipse_stepFactory>(), "Eyellipse", "directview_sc.bmp", 0,
       "This step allows you to select a existing eyellipse from the list below or select it from the graphics "
       "area."},
      {1, tessun::stepFactory<ZR_DFVWIZ_eye_pt_stepFactory>(), "Eye Points", "directview_sc.bmp", 0,
       "This step allows you to define two eye points."},
      {2, tessun::stepFactory<ZR_DFVWIZ_limit_type_stepFactory>(), "View Limitation", "directview_sc.bmp", 0,
       "The driver's view can be limited by the amount of head turn and eye rotation, or limited by the viewing "
       "aperture."},
      {2, tessun::stepFactory<ZR_DFVWIZ_limit_geo_stepFactory>(), "Aperture Geometry", "directview_sc.bmp", 0,
       "This step allows you to define the boundary of the aperture that limits the direct field of view."},
      {2, tessun::stepFactory<ZR_DFVWIZ_limit_para_stepFactory>(), "Limitation Angles", "directview_sc.bmp", 0,
       "This step allows you to define angles for eye rotation and head turn."},
      {3, tessun::stepFactory<ZR_DFVWIZ_output_stepFactory>(), "Output Options", "wizard_strength_sc.bmp", 0,
       "This step allows you to define display options of the output geometry."},
      {4, tessun::stepFactory<ZR_DFVWIZ_chk_stepFactory>(), "Check Report", "directview_sc.bmp", 0,
       "This step shows the checker report for angle range of direct field of view."},
  };
  ZR_DFVWIZ_app* app =
      ZR_DFVWIZ_appFactory::object(mode == 1 ? "Edit Direct Field of View" : "Direct Field of View",
                                   "Direct Field of View", "directview_sc.bmp", "wizard_directview.bmp");
  WIZARD_step_group* made[ZR_DFVWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_DFVWIZ_GROUP_COUNT; ++i)
    made[i] = tessun::makeTreeGroup(app, kGroups[i]);
  for (const tessun::TreeStepRow& row : kSteps) made[row.group]->addStep(tessun::makeTreeStep(app, row));
  for (int i = 0; i < ZR_DFVWIZ_GROUP_COUNT; ++i) app->addGroup(made[i]);
  return app;
}

void ZR_DFVWIZ_load_edit_values(ZR_DFVWIZ_app* app, int mode, tag_t object) {
  // A feature record is created only when editing an existing object.
  app->setFrec(mode == 1 && object != NULL_TAG ? FREC_create_record(object) : nullptr);
  double origin[3], matrix[9];
  int type = 0;
  const tag_t work = CONTEXT_ask_work_part();
  // An edit reads the work part's coordinate system, while a create makes a default one; a failure
  // in either raises its code.
  if (int rc = mode == 1 ? ZR_get_csys(work, origin, matrix, &type) : ZR_create_csys_by_default(work, origin, matrix, &type))
    ERROR_raise(rc);
  app->setVehicleCsys(origin, matrix);
  ZR_DFVWIZ_eye_ellipse_step* eye = ZR_DFVWIZ_eyellipse_step(app);
  eye->setPercentItemOnoff(true);
  eye->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);

  Values v;
  if (mode == 0) {
    app->setEdit(false);
    app->setSelectLPt(false);
    app->setSelectRPt(false);
    app->setLeftPointID(NULL_TAG);
    app->setRightPointID(NULL_TAG);
    readDefaults(v);
  } else {
    app->setEdit(true);
    // An edited object without a rule instance leaves v at the values of Values.
    if (tag_t instance = instanceOf(object)) {
      char* chain = nullptr;
      if (int rc = KBL_ask_instance_name(instance, &chain)) ERROR_raise(rc);
      tessun::HostString held(chain);
      readInstance(app, nameOfChain(chain), v);
    }
  }

  app->setEyeTypeOption(v.eyeType);
  char noFeature[] = "";
  eye->setEyellipse(noFeature, v.eyellipse);
  eye->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(v.percentile));
  app->setEyePoints(0, v.eyePoints[0]);
  app->setEyePoints(1, v.eyePoints[1]);
  app->setLimitTypeOption(v.limitType);
  app->setGeoFilter(v.filter);
  // A null list is passed when there are no objects. The filter then decides which of the boundary
  // or face container gets the list and collector, and the other is cleared.
  const tag_t* objects = v.count ? v.objects.get() : nullptr;
  if (v.filter == 0) {
    app->setBoundaryContainer(v.count, objects);
    app->setBoundaryCollector(v.collector);
    app->setFaceContainer(0, nullptr);
    app->setFaceCollector(NULL_TAG);
  } else {
    app->setFaceContainer(v.count, objects);
    app->setFaceCollector(v.collector);
    app->setBoundaryContainer(0, nullptr);
    app->setBoundaryCollector(NULL_TAG);
  }
  app->setAngLimitValue(v.eyeOption, v.eyeAngles, v.headOption, v.headAngles);
  app->setExtensionOptions(v.extension, v.length);
  for (int row = 0; row < 2; ++row) app->setDisplayOptions(row, v.on[row], v.layer[row], v.colour[row]);
  app->setCheckOption(v.check);

  // Step statuses follow the mode, and every step result starts as passed.
  app->initAllStepStatus(mode == 1);
  app->initAllStepResult(true);
  // The check step is switched off when checkers are off or the limit type is 1, matching the
  // output step, which offers checkers only for limit type 0.
  if (v.check == 0 || v.limitType == 1) ZR_DFVWIZ_step(app, ZR_DFVWIZ_CHECK_GROUP, 0)->setStatus(false);
  // Only an edit of an eyellipse-based instance reviews the loaded eyellipse choice.
  if (mode == 1 && v.eyeType == 0) eye->reviewLoadedChoice("Edit Direct Field of View");
}

int ZR_DFVWIZ_run_wizard(int mode, tag_t object) { return tessun::launchWizard(kDfvLaunch, kDfvHooks, mode, object); }

// A create starts in mode 0 with no object.
extern "C" int ZR_DFVWIZ_create_ui() { return ZR_DFVWIZ_run_wizard(0, NULL_TAG); }

extern "C" int ZR_DFVWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kDfvLaunch, kDfvHooks, object, status);
}
