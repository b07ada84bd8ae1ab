// The H-point design tool's navigator: the root node's eight actions and the
// one handler behind every right-button action of the tool, the legs' display
// and existence, the instance's two display parameters, and the exchange of
// the design with parameter files, down to how an import reaches the groups.
#include "hpoint/zr_hpdwiz_navigator.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/groups.h"
#include "host/hpd.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpd_spreadsheet.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace {

using Corvane::ZR_HPDWIZ_app;

// The root node always offers this many actions. The `active` and `labels` tables and the
// allocated action array are all sized by it, so every RootAction value must stay below it.
constexpr int kNumRootActions = 8;
// The factor π/180, which turns the plan-view angle from degrees into radians for std::sin in
// SetImportedValues.
constexpr double kDegreesToRadians = 0.01745329251994328;

// The root node's actions by index.
enum RootAction {
  // Each value is both the slot in the array that CreateRootNodeActions builds and the `action`
  // value that doRootAction switches on. This enum, the label table and that switch must therefore
  // list the actions in the same order.
  kExport = 0,
  kImport = 1,
  kModelDisplay = 2,
  kCenterlineDisplay = 3,
  kDisplayResult = 4,
  kBreakExport = 5,
  kBreakImport = 6,
  kUpdateImport = 7,
};

// Directions of a spreadsheet association.
enum { kExportSheet = 0, kImportSheet = 1 };

// Holds the application's rule name, filled on construction. It uses the same 133-character buffer
// size as the tool's other rule-name buffers.
struct RuleName {
  char text[133];
  explicit RuleName(ZR_HPDWIZ_app* app) { app->askRuleName(text); }
};

// Builds the instance path, for example "root:Seat1:" for the rule Seat1, and asks the rules
// engine whether it exists. snprintf cuts the path off at 300 characters.
bool instanceExists(const char* rule) {
  char path[300];
  std::snprintf(path, sizeof path, "root:%s:", rule);
  return ZR_RL_ask_rule_exist(path);
}

// The application's current group and step indices (0 and 0 without one).
void currentPosition(ZR_HPDWIZ_app* app, int* group, int* step) {
  *group = 0;
  *step = 0;
  // Both indices stay 0 when no step is current or the current step belongs to no group.
  Corvane::WIZARD_step* current = app->getCurrentStep();
  if (!current || !current->askGroup()) return;
  *group = current->askGroup()->askIndex();
  *step = current->askIndex();
}

// Shows a blanked leg and blanks a shown one.
void toggleLeg(ZR_HPDWIZ_app* app, int leg) {
  int blank = 1;
  bool exists = false;
  app->AskLegStatus(leg, &blank, &exists);
  // A blank status of 1 (blanked) becomes 0, so the leg is shown. Any other status becomes 1, so
  // the leg is blanked.
  app->ShowLeg(leg, blank == 1 ? 0 : 1);
}

// The leg actions of the shoe nodes: groups 4 and 5 toggle the leg's
// display; group 6 adds or removes the second right leg (0) or toggles it
// (1); group 7 adds or removes the left leg (0), toggles it or, when there is
// none, adds one copying the right shoe's orientation (1), and toggles a
// missing leg (2).
void doLegAction(ZR_HPDWIZ_app* app, const ZR_HPDWIZ_nav_action_data* data) {
  using namespace Corvane;
  const int leg = data->leg;
  // Only node groups 4 to 7 have leg actions. Any other group, and any action index that is not
  // handled below, changes nothing; the dialog still ends.
  switch (data->node_group) {
    case ZR_HPDWIZ_OCC_GROUP:
    case ZR_HPDWIZ_RIGHT_SHOE_GROUP:
      toggleLeg(app, leg);
      break;
    case ZR_HPDWIZ_SECOND_SHOE_GROUP:
      // ChangeLegStatus(false) removes the second right leg when it exists and adds it when it
      // does not.
      if (data->action == 0) app->ChangeLegStatus(false);
      else if (data->action == 1) toggleLeg(app, leg);
      break;
    case ZR_HPDWIZ_LEFT_SHOE_GROUP: {
      int blank = 1;
      bool exists = false;
      // The status is read before the action branch because actions 1 and 2 both depend on whether
      // the left leg exists.
      app->AskLegStatus(leg, &blank, &exists);
      if (data->action == 0) {
        app->ChangeLegStatus(true);
      } else if (data->action == 1) {
        if (exists) {
          app->ShowLeg(leg, blank == 1 ? 0 : 1);
        } else {
          // The copy-right option is set before AddLeg so that the new left leg is built with the
          // right shoe's orientation.
          app->askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP)->setOption(ZR_HPDWIZ_SHOE_COPY_RIGHT, 1);
          app->AddLeg(true, true);
        }
      } else if (data->action == 2 && !exists) {
        app->ShowLeg(leg, blank == 1 ? 0 : 1);
      }
      break;
    }
    default:
      break;
  }
}

// The root node's actions; returns the code the step dialog ends with.
int doRootAction(ZR_HPDWIZ_app* app, int action) {
  // The rule name is read once, up front, for the actions that address the instance.
  RuleName rule(app);
  switch (action) {
    case kExport:
      // Export does no work here. The returned code ends the step dialog, and the wizard loop then
      // runs the spreadsheet export. Import works the same way, and it also sets the context-call
      // flag first.
      return Corvane::ZR_HPDWIZ_EXPORT_RESULT;
    case kImport:
      app->SetIsContextCall(true);
      return Corvane::ZR_HPDWIZ_IMPORT_RESULT;
    case kModelDisplay:
      app->SetIsContextCall(true);
      // Flips the instance's Display_Mode parameter. The centreline action flips Reference_Set
      // through the same method.
      app->ChangeDisplayMode(false);
      break;
    case kCenterlineDisplay:
      app->ChangeDisplayMode(true);
      break;
    case kDisplayResult:
      // A nonzero host code is raised as an error rather than returned, so the dialog is not ended
      // normally.
      if (int rc = HK_ZR_HPD_DisplayResultInWindow(rule.text)) ERROR_raise(rc);
      break;
    case kBreakExport:
      // Storing an empty name breaks the association. HasAssociatedSheet then reports false, so
      // the next menu disables the matching break action, and for imports also the update action.
      ZR_HPD_set_associated_sheet_name(rule.text, kExportSheet, "");
      break;
    case kBreakImport:
      ZR_HPD_set_associated_sheet_name(rule.text, kImportSheet, "");
      break;
    case kUpdateImport: {
      // The stored import file name may be null. It is passed as "" in that case and is freed
      // after the import.
      char* file = AskAssociatedSheetName(rule.text, kImportSheet);
      app->Import(file ? file : "");
      SM_free(file);
      break;
    }
    default:
      break;
  }
  // Any action that did not return earlier ends the dialog with 0.
  return 0;
}

}  // namespace

// Allocated from persistent host memory because the navigator keeps the record with its action
// after this call returns.
ZR_HPDWIZ_nav_action_data* ZR_HPDWIZ_new_nav_action_data() {
  return static_cast<ZR_HPDWIZ_nav_action_data*>(SM_alloc_persistent(sizeof(ZR_HPDWIZ_nav_action_data)));
}

void ZR_HPDWIZ_fill_nav_action(WIZ_wiznav_3mb_action_s* action, const char* label, bool active,
                               ZR_HPDWIZ_nav_action_data* data) {
  // The host navigator expects action type 1. Only the enabled flag depends on `active`.
  action->type = 1;
  action->flags = active ? WIZ_3MB_ENABLED : 0u;
  action->label = label;
  action->callback = ZR_HPDWIZ_navigator_cb;
  action->client = data;
  action->byteFlag1 = 0;
  // The second byte flag marks the action as shown. The first byte flag is left clear.
  action->byteFlag2 = 1;  // shown
}

void ZR_HPDWIZ_navigator_cb(void* client) {
  ZR_HPDWIZ_do_navigator_action(static_cast<ZR_HPDWIZ_nav_action_data*>(client));
}

void ZR_HPDWIZ_do_navigator_action(ZR_HPDWIZ_nav_action_data* data) {
  // When a selection exists, frees the list of selected objects that the host returns for it,
  // before the action runs.
  if (SEL_selection_s* selection = ZR_HPDWIZ_ask_selection()) SEL_free_list(SEL_ask_selected_objects(selection));
  ZR_HPDWIZ_app* app = ZR_HPDWIZ_ask_current_app();
  // Without a current application, only an error dialog appears. No step is changed and no event
  // loop is ended.
  if (!app) {
    const char* lines[] = {"Error occurred while jumping to selected step."};
    mtErrorDialog("Can Not Jump to Specified Step", lines, 1);
    return;
  }
  // The step is made current before the action runs. This lets the dialog end below make the
  // wizard loop show that step, and it gives root and leg actions the right context.
  app->setCurrentStepAt(data->group, data->step);
  int endCode = 0;
  // Root actions are checked first. A non-root record that is not a leg action, such as a child
  // node's Edit action, only jumps to its step.
  if (data->root) endCode = doRootAction(app, data->action);
  else if (data->kind == ZR_HPDWIZ_NAV_LEG_ACTION) doLegAction(app, data);
  // The end code is 0 except for the export and import codes that doRootAction returns.
  mtEndEventLoop(static_cast<MT_dialog_p>(app->askCurrentDialogData()), endCode);
}

namespace Corvane {

void ZR_HPDWIZ_app::createRootNode(WIZ_wiznav_root_node_s* root) {
  root->name = askRootNodeName();
  root->bitmap = askRootNodeBmp();
  root->flags = 0;
  root->numActions = kNumRootActions;
  // All eight actions are always listed. Whether each one is enabled is decided in
  // CreateRootNodeActions.
  root->numShownActions = kNumRootActions;
  root->actions = CreateRootNodeActions();
}

WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_app::CreateRootNodeActions() {
  int group = 0, step = 0;
  currentPosition(this, &group, &step);
  // These defaults match those of AskDisplayMode, which keeps them when there is no instance.
  int displayMode = 0, referenceSet = 1;
  AskDisplayMode(&displayMode, &referenceSet);

  bool active[kNumRootActions];
  RuleName rule(this);
  // Without a rule instance, every action is disabled. When the instance exists, the checks below
  // can only disable further actions.
  const bool exists = instanceExists(rule.text);
  for (bool& a : active) a = exists;
  if (exists) {
    if (!HasAssociatedSheet(kExportSheet)) active[kBreakExport] = false;
    if (!HasAssociatedSheet(kImportSheet)) active[kBreakImport] = active[kUpdateImport] = false;
    // In display mode 1, the centreline toggle is disabled.
    if (displayMode == 1) active[kCenterlineDisplay] = false;
    // askFromSAE disables all three import-side actions, whatever the state of the sheet
    // associations.
    if (askFromSAE()) active[kImport] = active[kBreakImport] = active[kUpdateImport] = false;
  }

  // The labels of actions 2 and 3 follow the current values. For example, Display_Mode 0 gives "2D
  // Model Display" and Reference_Set 1 gives "Normal Display".
  const char* labels[kNumRootActions] = {
      "Export to Spreadsheet",
      "Import from Spreadsheet",
      displayMode == 0 ? "2D Model Display" : "3D Model Display",
      referenceSet == 0 ? "Centerline Display" : "Normal Display",
      "Display Current Result",
      "Break Export Association",
      "Break Import Association",
      "Update Import Association",
  };
  // The array is persistent because the navigator keeps it as the root node's actions.
  auto* actions = static_cast<WIZ_wiznav_3mb_action_s*>(
      SM_alloc_persistent(kNumRootActions * sizeof(WIZ_wiznav_3mb_action_s)));
  for (int i = 0; i < kNumRootActions; ++i) {
    ZR_HPDWIZ_nav_action_data* data = ZR_HPDWIZ_new_nav_action_data();
    data->group = group;
    data->step = step;
    // Switching to the two-dimensional model goes on in the report group.
    if (i == kModelDisplay && displayMode == 0) {
      data->group = ZR_HPDWIZ_DISPLAY_GROUP;
      data->step = 0;
    }
    data->action = i;
    data->root = 1;
    // Root labels are passed as host copies, because the framework frees them with the action.
    ZR_HPDWIZ_fill_nav_action(&actions[i], SM_string_copy(labels[i]), active[i], data);
  }
  return actions;
}

void ZR_HPDWIZ_app::ShowLeg(int leg, int blank) {
  RuleName rule(this);
  int count = 0;
  tag_t* found = nullptr;
  bool isLeg = false;
  // Asks the instance for the leg's geometry. Each feature found is then turned into its object,
  // and that object's blank status is set. Host failures are raised.
  ZR_HPD_ask_leg_geometry(rule.text, leg, &count, &found, &isLeg);
  tessun::HostArray<tag_t> objects(found);
  for (int i = 0; i < count; ++i) {
    tag_t object = NULL_TAG;
    if (int rc = HK_ZR_change_feat_to_obj(objects[i], &object)) ERROR_raise(rc);
    if (int rc = HK_OBJ_set_blank_status(object, blank)) ERROR_raise(rc);
  }
}

// `exists` comes from the leg query. `blank` comes from the display properties of the first object
// only. With no objects, or when that query fails, it stays 1, so a missing leg reads as blanked.
void ZR_HPDWIZ_app::AskLegStatus(int leg, int* blank, bool* exists) {
  *blank = 1;
  *exists = false;
  RuleName rule(this);
  int count = 0;
  tag_t* found = nullptr;
  bool isLeg = false;
  ZR_HPD_ask_leg_geometry(rule.text, leg, &count, &found, &isLeg);
  tessun::HostArray<tag_t> objects(found);
  *exists = isLeg;
  if (count > 0) {
    HK_OBJ_disp_props_s properties;
    if (HK_OBJ_ask_display_properties(objects[0], &properties) == 0) *blank = properties.blank_status;
  }
}

void ZR_HPDWIZ_app::ChangeLegStatus(bool left) {
  ZR_HPDWIZ_shoe_group* group = askShoeGroup(left ? ZR_HPDWIZ_LEFT_SHOE_GROUP : ZR_HPDWIZ_SECOND_SHOE_GROUP);
  int blank = 1;
  bool exists = false;
  AskLegStatus(left ? ZR_HPDWIZ_LEFT_LEG : ZR_HPDWIZ_SECOND_RIGHT_LEG, &blank, &exists);
  // Writes the group's option as the state after the change: 0 when an existing leg is about to be
  // removed, and 1 when a leg is about to be added.
  group->setOption(left ? ZR_HPDWIZ_SHOE_POSITION_LEFT : ZR_HPDWIZ_SHOE_ADD_SECOND, exists ? 0 : 1);
  if (exists) {
    // Only the removal path calls UpdateModel here. The add path relies on AddLeg.
    group->RemoveLeg();
    UpdateModel();
  } else {
    AddLeg(left, false);
  }
}

void ZR_HPDWIZ_app::ChangeDisplayMode(bool reference) {
  int displayMode = 0, referenceSet = 1;
  AskDisplayMode(&displayMode, &referenceSet);
  const int oldValue = reference ? referenceSet : displayMode;
  // Logical negation: 0 becomes 1, while 1 or any other nonzero value becomes 0.
  const int newValue = !oldValue;
  RuleName rule(this);
  // Without an instance there is no parameter to write, so nothing changes.
  if (!instanceExists(rule.text)) return;
  const char* parameter = reference ? "Reference_Set" : "Display_Mode";
  char path[300];
  std::snprintf(path, sizeof path, "root:%s:%s:", rule.text, parameter);
  // `current` starts at oldValue, so that value stands unless the query writes the parameter's
  // value.
  int current = oldValue;
  tessun::ruleParameterFound(ZR_RL_ask_integer(path, &current));
  if (current == newValue) return;
  char parent[300], value[32];
  std::snprintf(parent, sizeof parent, "root:%s:", rule.text);
  std::snprintf(value, sizeof value, "%d", newValue);
  // Writes the parameter as an Integer rule under the instance, with the value as text, for
  // example "1". A host failure is raised before the display refresh.
  if (int rc = ZR_RL_create_rule(parent, parameter, "Integer", value)) ERROR_raise(rc);
  DISP_refresh();
}

// Defaults 0 and 1 stand when there is no instance, or when a parameter does not read.
void ZR_HPDWIZ_app::AskDisplayMode(int* displayMode, int* referenceSet) {
  *displayMode = 0;
  *referenceSet = 1;
  RuleName rule(this);
  if (!instanceExists(rule.text)) return;
  char path[300];
  std::snprintf(path, sizeof path, "root:%s:%s:", rule.text, "Reference_Set");
  tessun::ruleParameterFound(ZR_RL_ask_integer(path, referenceSet));
  std::snprintf(path, sizeof path, "root:%s:%s:", rule.text, "Display_Mode");
  tessun::ruleParameterFound(ZR_RL_ask_integer(path, displayMode));
}

// Reads the instance's current result record and writes it to the file. The first failing host
// code is returned, not raised.
int ZR_HPDWIZ_app::Export(const char* file) {
  RuleName rule(this);
  ZR_HPD_values_ptr record = ZR_HPD_new_values();
  int rc = HK_ZR_HPD_ask_result(rule.text, record.get());
  if (rc == 0) rc = HK_ZR_HPD_write_spreadsheet_value(file, record.get());
  return rc;
}

int ZR_HPDWIZ_app::Import(const char* file) {
  char* message = nullptr;
  char* validated = nullptr;
  // The file name is first validated for the import direction. The message and the validated name
  // are freed whatever the outcome, and a failure returns before any group changes.
  int rc = HK_ZR_HPD_validate_file_name(file, kImportSheet, &message, &validated);
  SM_free(message);
  SM_free(validated);
  if (rc != 0) return rc;

  RuleName rule(this);
  ZR_HPD_values_ptr record = ZR_HPD_new_values();
  // The CSV is read into a record that was first filled with the instance's current result.
  rc = HK_ZR_HPD_ask_result(rule.text, record.get());
  if (rc == 0) rc = ZR_HPD_import_csv(file, record.get());
  if (rc == 0) {
    // The groups are written and the model is updated only when both reads succeed. Otherwise the
    // failing code is returned with no change.
    SetImportedValues(record.get());
    UpdateModel();
  }
  return rc;
}

// Copies the record into the groups in this order: type, targets, then either the passenger shoes
// or the driver's accelerator group, then the left shoe and both SgRP groups. It does not update
// the model; Import does that.
void ZR_HPDWIZ_app::SetImportedValues(const HPD_apf_values_s* record) {
  ZR_HPDWIZ_init_group* init = askInitGroup();
  init->setSeatPosition(record->seating_position);
  init->setVehicleClass(record->vehicle_class);
  init->setMaleFemaleRatio(record->male_female_ratio);
  init->setLegType(record->leg_length_type);
  init->setLegLength(ZR_HPDWIZ_UPPER_LEG, record->upper_leg_length);
  init->setLegLength(ZR_HPDWIZ_LOWER_LEG, record->lower_leg_length);

  ZR_HPDWIZ_target_group* target = askTargetGroup();
  target->setTargetValue(ZR_HPDWIZ_TARGET_BACK_ANGLE, record->back_angle);
  target->setTargetValue(ZR_HPDWIZ_TARGET_LUMBAR, record->lumbar_support);
  target->setTargetValue(ZR_HPDWIZ_TARGET_CUSHION_ANGLE, record->cushion_angle);
  target->setTargetValue(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, record->pv_angle);

  // A shoe group's shoe angle and heel point from a shoe of the record.
  auto setShoe = [](ZR_HPDWIZ_shoe_group* group, const HPD_apf_shoe_values_s& shoe) {
    group->setParam(ZR_HPDWIZ_SHOE_A48, shoe.shoe_angle);
    group->setParam(ZR_HPDWIZ_SHOE_FRP_X, shoe.heel_point[0]);
    group->setParam(ZR_HPDWIZ_SHOE_FRP_Y, shoe.heel_point[1]);
    group->setParam(ZR_HPDWIZ_SHOE_FRP_Z, shoe.heel_point[2]);
  };

  // A passenger takes its right shoe into the right-shoe group, and the second right shoe only
  // when the record adds one. A driver's right shoe goes to the accelerator group instead.
  if (record->seating_position != ZR_HPDWIZ_DRIVER) {
    setShoe(askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP), record->right_shoe);
    ZR_HPDWIZ_shoe_group* second = askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP);
    if (record->add_second_right_leg) {
      second->setOption(ZR_HPDWIZ_SHOE_ADD_SECOND, 1);
      setShoe(second, record->second_right_shoe);
    } else {
      second->setOption(ZR_HPDWIZ_SHOE_ADD_SECOND, 0);
    }
  } else {
    const HPD_apf_shoe_values_s& shoe = record->right_shoe;
    // The file gives the pedal's lateral position (W1) and the offset
    // between heel and pedal; the group keeps the heel point itself.
    double ahp[3];
    // Heel x equals the file's x less sin(pv)·lateral offset. With pv 30° and an offset of 20,
    // 20·0.5 = 10 is subtracted; with pv 0, x is unchanged.
    ahp[0] = shoe.heel_point[0] - std::sin(record->pv_angle * kDegreesToRadians) * record->lateral_offset;
    ahp[1] = 0.0;
    // The host derives the heel y from the PRP's y, the shoe angle and pv. The 0.0 set first
    // stands only if the call does not write it.
    if (int rc = HK_ZR_HPD_ask_ahp_y_no_offset(record->prp_values[1], shoe.shoe_angle, record->pv_angle, &ahp[1]))
      ERROR_raise(rc);
    ahp[2] = shoe.heel_point[2];
    int lockType = record->lock_type;
    // For records with algorithm version 1 or lower, the stored lock type is converted with
    // HK_HPD_parse_reverse_option. Later records are taken as they are.
    if (record->algorithm_version <= 1) {
      if (int rc = HK_HPD_parse_reverse_option(record->lock_type, &lockType)) ERROR_raise(rc);
    }

    ZR_HPDWIZ_occ_group* occ = askOccGroup();
    occ->setOption(ZR_HPDWIZ_OCC_LOCK_TYPE, lockType);
    occ->setOption(ZR_HPDWIZ_OCC_POSITION_METHOD, record->occ_position_method);
    occ->setOption(ZR_HPDWIZ_OCC_CLEAR_INTERFERENCE, record->clear_interference);
    occ->setParam(ZR_HPDWIZ_OCC_A47, shoe.shoe_angle);
    occ->setParam(ZR_HPDWIZ_OCC_PV_ANGLE, record->pv_angle);
    target->setTargetValue(ZR_HPDWIZ_TARGET_PLAN_VIEW_ANGLE, record->pv_angle);
    occ->setParam(ZR_HPDWIZ_OCC_A46, shoe.ankle_angle);
    occ->setParam(ZR_HPDWIZ_OCC_AHP_X, ahp[0]);
    occ->setParam(ZR_HPDWIZ_OCC_AHP_Y, ahp[1]);
    occ->setParam(ZR_HPDWIZ_OCC_AHP_Z, ahp[2]);
    occ->setParam(ZR_HPDWIZ_OCC_PW14, record->lateral_offset);
    occ->setOption(ZR_HPDWIZ_OCC_DEVIATE, record->use_adjust_variable);
    occ->setVariableKind(record->variable_type);
    char adjust[133];
    // The adjust variable is stored as text, for example 12.5 becomes "12.500000".
    std::snprintf(adjust, sizeof adjust, "%f", record->adjust_variable);
    occ->setAdjustVariable(adjust);
  }

  ZR_HPDWIZ_shoe_group* left = askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP);
  if (record->position_left_shoe) {
    left->setOption(ZR_HPDWIZ_SHOE_POSITION_LEFT, 1);
    setShoe(left, record->left_shoe);
    left->setOption(ZR_HPDWIZ_SHOE_COPY_RIGHT, record->copy_right_shoe_orientation);
  } else {
    left->setOption(ZR_HPDWIZ_SHOE_POSITION_LEFT, 0);
  }

  // Both SgRP groups receive the same point, seat height and move-along setting.
  for (int index : {ZR_HPDWIZ_SGRP_GROUP, ZR_HPDWIZ_PRE_SGRP_GROUP}) {
    ZR_HPDWIZ_sgrp_group* sgrp = askSgrpGroup(index);
    sgrp->setParam(ZR_HPDWIZ_SGRP_X, record->sgrp[0]);
    sgrp->setParam(ZR_HPDWIZ_SGRP_Y, record->sgrp[1]);
    sgrp->setParam(ZR_HPDWIZ_SGRP_Z, record->sgrp[2]);
    sgrp->setParam(ZR_HPDWIZ_SGRP_SEAT_HEIGHT, record->seat_height);
    sgrp->setMoveAlong(record->move_along);
  }
}

// After an import, the current step may be one the imported settings no longer show, so the
// current step is moved to one that is shown.
void ZR_HPDWIZ_app::AdjustStepAfterImport() {
  int seatPosition = 0, method = 0, leftShoe = 0;
  askInitGroup()->askSeatPosition(&seatPosition);
  askOccGroup()->askOption(ZR_HPDWIZ_OCC_POSITION_METHOD, &method);
  askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP)->askOption(ZR_HPDWIZ_SHOE_POSITION_LEFT, &leftShoe);
  int group = 0, step = 0;
  currentPosition(this, &group, &step);
  // In the accelerator group, steps 0 and 1 belong to method 0 and step 2 to method 1. A passenger
  // moves to the right-shoe group, and a driver moves to the first step of the imported method.
  if (group == ZR_HPDWIZ_OCC_GROUP) {
    // The accelerator shoe's steps that the imported method does not show.
    if (seatPosition != ZR_HPDWIZ_DRIVER) setCurrentStepAt(ZR_HPDWIZ_RIGHT_SHOE_GROUP, 0);
    else if ((step == 0 || step == 1) && method == 1) setCurrentStepAt(group, 2);
    else if (step == 2 && method == 0) setCurrentStepAt(group, 0);
  } else if (group == ZR_HPDWIZ_LEFT_SHOE_GROUP) {
    // Any left-shoe step past the first is left when the left shoe is not positioned.
    if (step != 0 && leftShoe != 1) setCurrentStepAt(group, 0);
  }
}

bool ZR_HPDWIZ_app::HasAssociatedSheet(int import) {
  RuleName rule(this);
  char* name = AskAssociatedSheetName(rule.text, import);
  // True only for a non-null, non-empty name. The host string is freed in either case.
  const bool has = name && *name;
  SM_free(name);
  return has;
}

}  // namespace Corvane
