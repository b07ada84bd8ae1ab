// The eyellipse wizard's entry points and launch, the jump to a step and
// the navigator's "Edit" action.
#include "eyellipse/zr_elwiz_app.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_clearance.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_display.h"
#include "eyellipse/zr_elwiz_headp_display.h"
#include "eyellipse/zr_elwiz_non_associate.h"
#include "eyellipse/zr_elwiz_option.h"
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_para_2002_pages.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_para_class_b.h"
#include "eyellipse/zr_elwiz_rule.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"

namespace {
// Pointer to the wizard app that is running. Its address goes into kHooks through
// tessun::wizardHooks. The jump callback reads null here as "no wizard running" and shows an error
// instead of jumping.
Corvane::ZR_WIZ_app* runningApp = nullptr;
}

// Plain static_cast with no type check: the result is valid only while the running app really is a
// ZR_ELWIZ_app. When no app is running, the null pointer comes back as null.
Corvane::ZR_ELWIZ_app* ZR_ELWIZ_ask_running_app() { return static_cast<Corvane::ZR_ELWIZ_app*>(runningApp); }

// Jump callback for a ZR_ELWIZ_jump_s client, as built by ZR_ELWIZ_make_edit_action. It moves the
// running app to the requested group and step, then ends the event loop of the dialog the app
// recorded as current, with 0, so control leaves the step now on screen.
void ZR_ELWIZ_jump_to_step_cb(void* client) {
  auto* jump = static_cast<ZR_ELWIZ_jump_s*>(client);
  // Whatever the non-associate step had selected does not follow the user
  // to another step: the list is emptied first, with or without a run.
  SEL_free_list(SEL_ask_selected_objects(&ZR_ELWIZ_ask_non_associate_state()->selection));
  // With no running app there is no current step to move and no dialog loop to end, so the user
  // gets an error box and nothing changes.
  if (!runningApp) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  // The step is changed before the loop ends, so whatever runs after the dialog closes already
  // sees the chosen group and step.
  runningApp->setCurrentStepAt(jump->group, jump->step);
  // The dialog ended here is the one a step's open callback stored with setCurrentDialogData
  // (openWelcome does this), so a step dialog that never stores itself leaves this pointing at an
  // older dialog.
  mtEndEventLoop(static_cast<MT_dialog_p>(runningApp->askCurrentDialogData()), 0);
}

// The "Edit" menu action only forwards its client to the jump, so editing and jumping follow the
// same path.
void ZR_ELWIZ_mb3_edit_cb(void* client) { ZR_ELWIZ_jump_to_step_cb(client); }

// Builds a one-entry action array for the navigator's right-click menu. `group` and `step` are the
// group index in ZR_ELWIZ_create_app's table and the step index inside that group. Both blocks
// come from persistent memory, and nothing in this function frees them.
WIZ_wiznav_3mb_action_s* ZR_ELWIZ_make_edit_action(int group, int step) {
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_3mb_action_s)));
  // The jump record is persistent because the action keeps a pointer to it (client). That pointer
  // must still be valid when the menu callback fires, long after this function has returned.
  auto* jump = static_cast<ZR_ELWIZ_jump_s*>(SM_alloc_persistent(sizeof(ZR_ELWIZ_jump_s)));
  jump->group = group;
  jump->step = step;
  actions[0].type = 1;
  actions[0].flags = WIZ_3MB_ENABLED;
  actions[0].label = "Edit";
  actions[0].callback = ZR_ELWIZ_mb3_edit_cb;
  actions[0].client = jump;
  actions[0].byteFlag1 = 0;
  actions[0].byteFlag2 = 1;
  return actions;
}

namespace {

constexpr const char* kUiSourceName = "zr_elwiz_ui";

// The eyellipse run: a visible mark only in edit mode, a failed mark or undo
// call reported with the call's name, a cancelled edit kept, the event loop
// after a create run that did not fail.
const tessun::LaunchPolicy& kLaunch = tessun::declareLaunch(kUiSourceName, "Eyellipse", [](tessun::LaunchPolicy& p) {
  p.markInRun = true;
  p.markChecks = tessun::kNamedMarkErrors;
  p.helpContext = "DSN_zr_eyellipse";
  p.eventLoop = tessun::EventLoop::kAfterCreateRun;
});

}  // namespace

// Builds the wizard tree from the two tables below. Each group row becomes a group, in table
// order, and each step row is attached to the group whose index is its first field. `edit` only
// chooses the window title. For example, the row {3, para_class_a...} lands in made[3], the
// "Vehicle Parameter" group.
Corvane::ZR_ELWIZ_app* ZR_ELWIZ_create_app(int edit) {
  using namespace Corvane;
  // The table order gives the group indices that step rows and other code use; the standard step's
  // group is index 1 here, matching the "Group 1" note in its header.
  static const tessun::TreeGroupRow groups[] = {
      {tessun::groupFactory<ZR_ELWIZ_wel_groupFactory>(), "Welcome", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
      {tessun::groupFactory<ZR_ELWIZ_sd_groupFactory>(), "Standard", "standard_option_sc.bmp", "standard_option_bc.bmp"},
      {tessun::groupFactory<ZR_ELWIZ_para_class_groupFactory>(), "Class & Percentile", "vehicle_class_sc.bmp",
       "vehicle_class_bc.bmp"},
      {tessun::groupFactory<ZR_ELWIZ_para_groupFactory>(), "Vehicle Parameter", "geometry_manikin_sc.bmp",
       "geometry_manikin_bc.bmp"},
      {tessun::groupFactory<ZR_ELWIZ_option_groupFactory>(), "Options", "choose_options_sc.bmp", "choose_options_bc.bmp"},
      {tessun::groupFactory<ZR_ELWIZ_display_groupFactory>(), "Output & Display", "display_output_sc.bmp",
       "display_output_bc.bmp"},
  };
  // A row's first field must index `groups` (0 to 5), because it is used unchecked as
  // made[s.group]. Rows within one group keep their table order, so the non-associate step is step
  // 1 of group 0.
  static const tessun::TreeStepRow steps[] = {
      {0, tessun::stepFactory<ZR_ELWIZ_welcome_stepFactory>(), "Welcome", "eyellipse_sc.bmp", 1,
       "This wizard helps you to create and manage SAE defined eyellipse, head contours and EEC vision points."},
      {0, tessun::stepFactory<ZR_ELWIZ_non_associate_stepFactory>(), "Welcome", "eyellipse_sc.bmp", 1,
       "This step allows you to choose the method for creating a non-associate eye/head geometry."},
      {1, tessun::stepFactory<ZR_ELWIZ_standard_stepFactory>(), "Name & Standard", "standard_option_sc.bmp", 0,
       "This step allows you to choose standards and versions to apply. Revision 2002 Eyellipse is intended for "
       "SAE J4004, while revision 1997 Eyellipse can be used with SAE J826."},
      {2, tessun::stepFactory<ZR_ELWIZ_para_class_stepFactory>(), "Class & Percentile", "vehicle_class_sc.bmp", 0,
       "This step allows you to define the vehicle class, eyellipse and head position contour percentile."},
      {3, tessun::stepFactory<ZR_ELWIZ_para_class_a_stepFactory>(), "Class A Parameter", "geometry_manikin_sc.bmp", 0,
       "This step allows you to define the vehicle parameters."},
      {3, tessun::stepFactory<ZR_ELWIZ_para_class_b1_stepFactory>(), "Class B Parameter", "geometry_manikin_sc.bmp", 0,
       "This step allows you to define the vehicle parameters. (Page 1 of 2)"},
      {3, tessun::stepFactory<ZR_ELWIZ_para_class_b2_stepFactory>(), "Class B Parameter", "geometry_manikin_sc.bmp", 0,
       "This step allows you to define the vehicle parameters. (Page 2 of 2)"},
      {3, tessun::stepFactory<ZR_ELWIZ_para_2002_stepFactory>(), "Class A Parameter", "geometry_manikin_sc.bmp", 0,
       "This step allows you to define the vehicle parameters. (Page 1 of 2)"},
      {3, tessun::stepFactory<ZR_ELWIZ_para_2002_as_stepFactory>(), "Class A Parameter", "geometry_manikin_sc.bmp", 0,
       "This step allows you to define the vehicle parameters. (Page 2 of 2)"},
      {3, tessun::stepFactory<ZR_ELWIZ_para_2002_fs_stepFactory>(), "Class A Parameter", "geometry_manikin_sc.bmp", 0,
       "This step allows you to define the vehicle parameters. (Page 2 of 2)"},
      {4, tessun::stepFactory<ZR_ELWIZ_option_stepFactory>(), "Options", "choose_options_sc.bmp", 0,
       "This step allows you to define the optional eyellipse parameters."},
      {4, tessun::stepFactory<ZR_ELWIZ_clearance_stepFactory>(), "Options", "choose_options_sc.bmp", 0,
       "This step allows you to transform the head contour by head clearance criteria value."},
      {4, tessun::stepFactory<ZR_ELWIZ_clearance_two_stepFactory>(), "Options", "choose_options_sc.bmp", 0,
       "This step allows you to identify the location relations between head contour and vehicle geometry by "
       "head clearance criteria value."},
      {5, tessun::stepFactory<ZR_ELWIZ_display_stepFactory>(), "Output & Disaply", "display_output_sc.bmp", 0,
       "This step allows you to define eyellipse display and output options."},
      {5, tessun::stepFactory<ZR_ELWIZ_headp_display_stepFactory>(), "Output & Disaply", "display_output_sc.bmp", 0,
       "This step allows you to define head contour display and output options."},
  };
  ZR_ELWIZ_app* app = ZR_ELWIZ_appFactory::object(edit ? "Edit Eyellipse" : "Eyellipse", "Eyellipse",
                                                  "eyellipse_sc.bmp", "wizard_eyellipse.bmp");
  // Keeps the groups in creation order so each step row can be routed by its index.
  std::vector<WIZARD_step_group*> made;
  for (const tessun::TreeGroupRow& g : groups) {
    WIZARD_step_group* group = tessun::makeTreeGroup(app, g);
    app->addGroup(group);
    made.push_back(group);
  }
  for (const tessun::TreeStepRow& s : steps) {
    ZR_WIZ_design_step* st = tessun::makeTreeStep(app, s);
    made[s.group]->addStep(st);
    // Every step starts with no accepted result; ZR_ELWIZ_init_app later resets results again for
    // the mode in use.
    st->setResult(false);
  }
  // The app comes back without parameters or a vehicle frame; ZR_ELWIZ_init_app supplies those.
  return app;
}

// Loads default parameters, fixes the vehicle frame and the step states for the mode, and for an
// edit restores the wizard's data from the rule instance behind `object`. Mode 0 is a create; any
// other value is an edit.
void ZR_ELWIZ_init_app(Corvane::ZR_ELWIZ_app* app, int mode, tag_t object) {
  ZR_ELWIZ_read_default_parameters(ZR_ELWIZ_ask_default_parameters());
  app->init_parameters(0);
  // Identity frame placed at the origin as a starting value; the csys calls below overwrite it.
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  tag_t part = CONTEXT_ask_work_part();
  // A create run works in the vehicle frame it makes; without one it stops.
  if (mode == 0) {
    if (int rc = ZR_create_csys_by_default(part, origin, matrix, &type)) ERROR_raise(rc);
  } else {
    if (int rc = ZR_get_csys(part, origin, matrix, &type)) ERROR_raise(rc);
  }
  app->setVehicleCsys(origin, matrix);
  bool edit = mode != 0;
  app->setEdit(edit);
  app->initAllStepStatus(edit);
  app->initAllStepResult(edit);
  // Called here for both modes. For an edit it is called again after the rule's data has been
  // loaded, so the final record reflects the loaded state.
  app->rememberOpenedRows();
  if (!edit) return;
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
  // An object with no knowledge link leaves `instance` as NULL_TAG. The edit then stops at the
  // next check, with edit mode set but no rule data loaded.
  if (klink) {
    if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  }
  if (!instance) return;
  char* name = nullptr;
  char* ruleName = nullptr;
  if (int rc = KBL_ask_instance_name(instance, &name)) ERROR_raise(rc);
  tessun::HostString heldName(name);
  if (int rc = ZR_ask_rule_string(name, &ruleName)) ERROR_raise(rc);
  tessun::HostString heldRule(ruleName);
  // The rule name is stored before initialize_ui_data reads the steps' values from that rule. The
  // followed design is then looked up from the same rule, remembered and reviewed, in that order.
  app->setRuleName(ruleName);
  app->initialize_ui_data(ruleName);
  app->rememberOpenedRows();
  const Corvane::ZR_ELWIZ_followed_design_s followed = Corvane::ZR_ELWIZ_ask_followed_design(ruleName);
  app->rememberFollowedDesign(followed);
  Corvane::ZR_ELWIZ_review_followed_design(followed);
}

namespace {

// Binds the app type, the create and init functions, and the address of runningApp into the hooks
// that both entry points and the launcher share.
const tessun::LaunchHooks kHooks =
    tessun::wizardHooks<Corvane::ZR_ELWIZ_app, ZR_ELWIZ_create_app, ZR_ELWIZ_init_app>(&runningApp);

}  // namespace

// `mode` and `object` are passed through unchanged to the shared launcher, together with this
// wizard's policy and hooks.
int ZR_ELWIZ_launch(int mode, tag_t object) { return tessun::launchWizard(kLaunch, kHooks, mode, object); }

// Turns a rule instance into plain geometry. It gathers the instance's "children" and
// "Head_Contour_Geom_list" objects and sets expressions aside. Features are resolved to their
// current entity and every geometry entity is unsuppressed. The rule is then deleted, the geometry
// is grouped under the name `group`, and the expressions are logged for deletion. The first
// failing code is returned.
int ZR_ELWIZ_make_non_associative(const char* prefix, const char* parent, const char* instance, const char* group,
                                  tag_t* groupTag) {
  *groupTag = NULL_TAG;
  std::vector<tag_t> objects;
  for (const char* list : {"children", "Head_Contour_Geom_list"}) {
    char path[512];
    // With prefix "root:" and instance "eye1" the first path is "root:eye1:children:". snprintf
    // cuts anything past 511 characters.
    std::snprintf(path, sizeof path, "%s%s:%s:", prefix, instance, list);
    int count = 0;
    tag_t* tags = nullptr;
    // A list that cannot be read simply adds no objects; the other list is still read.
    if (ZR_RL_ask_objs_list(path, &count, &tags) == 0) objects.insert(objects.end(), tags, tags + count);
    SM_free(tags);
  }
  std::vector<tag_t> geometry, expressions;
  for (tag_t object : objects) {
    char* ruleClass = nullptr;
    // A failure here returns at once, and entities unsuppressed earlier in the loop stay
    // unsuppressed.
    if (int rc = ZR_ask_rule_class_of_object(object, &ruleClass)) return rc;
    // An object with no rule class counts as geometry.
    bool isExpression = ruleClass && std::string(ruleClass) == "kz_expression";
    SM_free(ruleClass);
    if (isExpression) {
      expressions.push_back(object);
      continue;
    }
    tag_t entity = object;
    int type = 0, subtype = 0;
    // A feature is replaced by the entity of its current top body reference. If the type query
    // itself fails, the object is kept as it is.
    if (RM_ask_entity_type_and_subtype(object, &type, &subtype) == 0 && type == ZR_TYPE_FEATURE) {
      tag_t bref = NULL_TAG;
      if (int rc = BREF_ask_curr_top_bref_of_frec(object, &bref)) return rc;
      if (int rc = BREF_ask_kzeid_of_bref(bref, &entity)) return rc;
    }
    geometry.push_back(entity);
    if (int rc = ZR_suppress_object(entity, false)) return rc;
  }
  char path[512];
  std::snprintf(path, sizeof path, "%s%s:", prefix, instance);
  // If the rule cannot be deleted, the function stops here: no group is made and no expression is
  // logged.
  if (int rc = KBL_kz_delete_rule(path, parent, instance, KBL_ask_dynamic_rules(), true)) return rc;
  // The instance is gone: its expressions go too, whether or not the group
  // of its geometry can be made and named.
  int rc = GROUP_create(static_cast<int>(geometry.size()), geometry.data(), groupTag);
  // The group is named only when it was created; `rc` holds whichever of the two failed first.
  if (rc == 0) rc = ES_add_entity_name(*groupTag, group);
  // An expression that went with the instance answers "not an object".
  constexpr int kNotAnObject = 630001;
  for (tag_t e : expressions) {
    const int logged = UPDATE_log_entity_to_delete(e);
    // Any other logging failure returns that code instead of the group result.
    if (logged != 0 && logged != kNotAnObject) return logged;
  }
  // Returns 0 only when the group was made and named and every expression was logged or was
  // already gone.
  return rc;
}

// Create entry: runs the wizard with the shared policy and hooks and no object.
void ZR_ELWIZ_ui_main() { tessun::runCreateEntry(kLaunch, kHooks); }

int ZR_ELWIZ_edit_ui(tag_t object, void*, int status[3]) {
  // Edit entry: `object` is the feature edited and `status` is passed to the shared edit path as
  // given.
  return tessun::runEditEntry(kLaunch, kHooks, object, status);
}
