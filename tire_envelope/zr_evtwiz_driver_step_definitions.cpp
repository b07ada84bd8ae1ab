// The "Driver Step": the mechanism made ready in the motion environment
// (a template's scenario built or reopened, a scenario model opened) with
// its drive joints found, then the two drive joints' ranges, the driver
// graph and its sketch, or the five-link axle's shock driver and roll
// angle, checked as they are typed and stored when the dialog is left.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/suspension.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_scenario.h"

namespace Corvane {

namespace {

// Source name passed, with a line number, when a failure to set an undo mark is reported.
constexpr const char* kDriverSource = "zr_evtwiz_driver_step_definitions";
// Item slots 0 to 26; uiMain fills each one, and the selection item, 26, is the last.
constexpr int kDriverItemCount = 27;
// Item numbers are relative to the step's first item; drvItem, drvShow, drvSensitive and drvLabel
// add the offset before calling the dialog.
constexpr int kDrvFilter = 1, kDrvSwap = 3;
constexpr int kDrvRow1Label = 9, kDrvRow1Lower = 10, kDrvRow1Upper = 11, kDrvRow1Steps = 12;
constexpr int kDrvRow2Label = 13, kDrvRow2Lower = 14, kDrvRow2Upper = 15, kDrvRow2Steps = 16;
constexpr int kDrvLocLabel = 17, kDrvLocA = 18, kDrvLocAUnit = 19, kDrvBLabel = 21, kDrvLocB = 22, kDrvLocBUnit = 23;
constexpr int kDrvGraph = 25, kDrvSelection = 26;
// Shown when the dialog opens and whenever a graph other than 5 is chosen.
constexpr const char* kDriverPrompt = "Specify displacement ranges for the driver joints";

// What the dialog's display learnt of the mechanism: the drive joints the
// host gave and whether the five-link layout is shown.
struct DriverDisplay {
  // The count the host reported, even when it is below 1; graphLayout greys every editable item in
  // that case.
  int jointCount = 0;
  // Chooses both the layout driverOpened shows and the values driverClosed stores.
  bool fiveLink = false;
};
// Set by driverOpened and read by driverClosed, so both must run for the same dialog in that
// order; uiMain resets it before each run.
DriverDisplay driverDisplay;

// Zero passes; any other host return code is raised as an error.
void drvCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// The client is the step itself, because uiMain registers every callback with `this`.
ZR_EVTWIZ_driver_step* driverStep(void* client) { return static_cast<ZR_EVTWIZ_driver_step*>(client); }

// Null when the step's group is not a motion group; prepareDriverMechanism then returns an empty
// display and stores nothing.
ZR_EVTWIZ_motion_group* driverGroup(ZR_EVTWIZ_driver_step* step) {
  return dynamic_cast<ZR_EVTWIZ_motion_group*>(step->askGroup());
}

// With no step on the dialog the offset is 0, and item numbers are used as they stand.
int drvOffset(MT_dialog_p dialog) { return dialog->step ? WIZ_get_item_offset(dialog->step) : 0; }
MT_item_s* drvItem(MT_dialog_p dialog, int item) { return mtAskItem(dialog, drvOffset(dialog) + item); }
// Both tests are needed: the checks skip fields that are hidden or greyed out.
bool drvShownAndSensitive(MT_dialog_p dialog, int item) {
  const MT_item_s* i = drvItem(dialog, item);
  return i->visible && i->sensitive;
}
void drvShow(MT_dialog_p dialog, std::initializer_list<int> items, bool visible) {
  for (int item : items) mtChangeItemVisibility(dialog, drvOffset(dialog) + item, visible);
}
void drvSensitive(MT_dialog_p dialog, std::initializer_list<int> items, bool sensitive) {
  for (int item : items) mtChangeItemSensitivity(dialog, drvOffset(dialog) + item, sensitive);
}
void drvLabel(MT_dialog_p dialog, int item, const std::string& label) {
  mtChangeItemLabel(dialog, drvOffset(dialog) + item, label.c_str());
}
// Joint name and axis, for example "J_STEER (X)"; text longer than the 133-byte buffer is cut
// short.
std::string drvJointLabel(const std::string& name, const char* axis) {
  char text[133];
  std::snprintf(text, sizeof text, "%s %s", name.c_str(), axis);
  return text;
}

// ---- defaults -------------------------------------------------------------------

bool drvInchPart() {
  // If the unit query fails the part counts as metric; only units 2 selects the _EU keys.
  int units = 1;
  if (HK_PART_ask_units(CONTEXT_ask_work_part(), &units) != 0) return false;
  return units == 2;
}

struct WheelDriverDefaults {
  int steps;
  double lower, upper, percent, locationB;
};

// Each value comes from the defaults file, or from its built-in when the key is missing or
// refused: 10 steps, limits -50 and 50, percent 100, location B 40.
WheelDriverDefaults wheelDriverDefaults() {
  const bool inch = drvInchPart();
  WheelDriverDefaults d;
  d.steps = ZR_EVTWIZ_default_integer("ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", 10);
  d.lower =
      ZR_EVTWIZ_default_real(inch ? "ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_EU" : "ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_MU", -50.0);
  d.upper =
      ZR_EVTWIZ_default_real(inch ? "ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_EU" : "ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_MU", 50.0);
  d.percent = ZR_EVTWIZ_default_real("ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", 100.0);
  d.locationB = ZR_EVTWIZ_default_real("ZR_TE_WHEEL_DRIVER_LOCATIONB", 40.0);
  return d;
}

// ---- the mechanism --------------------------------------------------------------

const char* templatePrefix(int type) {
  // Template types 1 to 3 get their own prefix and any other type, 0 included, gets "mac"; type 2,
  // for example, gives the name "scen_sla_nosteer_1".
  switch (type) {
    case 1:
      return "sla";
    case 2:
      return "sla_nosteer";
    case 3:
      return "fla_nosteer";
    default:
      return "mac";
  }
}

// An unnamed undo mark for the scenario work; a mark that cannot be set is
// reported and the work goes on without it (0).
int scenarioMark(int line) {
  // 0 means no mark; insideScenarioMark then runs the work without any rollback.
  int mark = 0;
  if (int rc = UNDO_KZ_set_mark(1, nullptr, &mark)) {
    char text[133];
    std::snprintf(text, sizeof text, "Failed to set UNDO mark - code %d", rc);
    Error::Exception(ERROR_INTERNAL_CODE, text).report(kDriverSource, line);
    return 0;
  }
  int previous = 0;
  // Once the mark exists, a failure to set its importance is raised and not just reported.
  drvCheck(UNDO_KZ_set_mark_importance(mark, 1, &previous));
  return mark;
}

// Runs `work` inside the mark: on a host failure the model goes back to the
// mark, the mark goes and the failure passes on with `line`; otherwise the
// mark goes and what the work made stays.
template <class Work>
void insideScenarioMark(int mark, int line, Work work) {
  // Only Error::Exception is caught, so other exceptions leave the mark in place.
  try {
    work();
  } catch (const Error::Exception&) {
    (void)line;
    // With no mark there is nothing to roll back to.
    if (mark) {
      (void)UNDO_KZ_undo_to_mark_no_status(mark, nullptr);
      (void)UNDO_KZ_delete_to_mark(mark, nullptr);
    }
    // The original exception passes on unchanged once the model is back at the mark.
    throw;
  }
  // On success only the undo mark is deleted; the model changes stay.
  if (mark) drvCheck(UNDO_KZ_delete_to_mark(mark, nullptr));
}

// Type 0 uses the MacPherson record, 1 and 2 the short-long arm record, 3 the five-link record;
// any other type builds nothing.
void buildStructure(int type) {
  if (type == 0) drvCheck(HK_ZR_MAC_SUSP_build_structure(ZR_EVTWIZ_ask_macpherson()));
  if (type == 1 || type == 2) drvCheck(HK_ZR_SLA_SUSP_build_structure(ZR_EVTWIZ_ask_sla()));
  if (type == 3) drvCheck(HK_ZR_FLA_SUSP_build_structure(ZR_EVTWIZ_ask_fivelink()));
}

void buildTemplateMotion(int type) {
  if (type == 0) drvCheck(HK_ZR_MAC_SUSP_build_motion(ZR_EVTWIZ_ask_macpherson()));
  if (type == 1 || type == 2) drvCheck(HK_ZR_SLA_SUSP_build_motion(ZR_EVTWIZ_ask_sla()));
  if (type == 3) drvCheck(HK_ZR_FLA_SUSP_build_motion(ZR_EVTWIZ_ask_fivelink()));
}

// The scenario part saved on disk, without its components; what the save
// could not do is told and raised as "Unable to save scenario part.".
void saveScenarioPart() {
  // Pending updates are carried out first, so the saved part holds the current state.
  if (!UPDATE_is_list_empty()) drvCheck(ZR_update_do_update());
  const tag_t root = CONTEXT_ask_root_part();
  PART_save_failures_s* failures = nullptr;
  drvCheck(PART_save_no_components(root, &failures));
  if (!failures) return;
  // The first recorded failure code, or 0 when the list holds none.
  int code = failures->count > 0 ? failures->codes[0] : 0;
  // With no leading code, the processor's result becomes the code, and a negative result n maps to
  // 1020000 - n; for example -5 gives 1020005.
  if (code == 0) {
    const int processed = PART_process_save_failures(root, failures);
    code = processed < 0 ? 1020000 - processed : processed;
  } else if (int rc = PART_process_save_failures(root, failures)) {
    PART_free_save_failures(failures);
    ERROR_raise(rc);
  }
  PART_free_save_failures(failures);
  // The list is freed before any throw, so no path leaks it.
  if (code) throw Error::Exception(code, "Unable to save scenario part.");
}

// The template's scenario: reopened when it stands from before, otherwise
// built under the first free name.
void prepareTemplateScenario(ZR_EVTWIZ_driver_step* step, ZR_EVTWIZ_motion_group* group) {
  // Template type: 0 MacPherson, 1 and 2 short-long arm, 3 five-link.
  const int type = group->askTemplateType();
  const bool pdm = ZR_ask_pdm_integration_active();
  bool deleted = false;
  // Only when the step's status is set is the group's stored scenario looked at for reuse.
  if (step->askStatus()) {
    const std::string old = ZR_EVTWIZ_group_scenario_name(group);
    if (!old.empty() && ZR_EVTWIZ_scenario_exists(old)) {
      // A finished scenario outside PDM is deleted and rebuilt below; in every other case the
      // stored scenario is reopened inside an undo mark and nothing is built.
      if (group->askScenarioDone() && !pdm) {
        drvCheck(SFMOD__delete_scenario(CONTEXT_ask_root_part(), old.c_str()));
        deleted = true;
      } else {
        const int mark = scenarioMark(__LINE__);
        insideScenarioMark(mark, 899, [&] {
          ZR_EVTWIZ_open_scenario(old);
        });
        return;
      }
    }
  }
  // Candidate names take the form "scen_<prefix>_<k>", with k counting from 1.
  auto nameFor = [&](int k) {
    char name[256];
    std::snprintf(name, sizeof name, "scen_%s_%d", templatePrefix(type), k);
    return std::string(name);
  };
  int k = 1;
  std::string name = nameFor(k);
  bool freed = false;
  // When the first name is taken by a finished scenario not already deleted, the group's old
  // scenario is deleted outside PDM; if that old scenario had exactly the first name, the name is
  // free again and gets reused.
  if (ZR_EVTWIZ_scenario_exists(name) && group->askScenarioDone() && !deleted) {
    const std::string old = ZR_EVTWIZ_group_scenario_name(group);
    if (!old.empty() && ZR_EVTWIZ_scenario_exists(old) && !pdm) {
      drvCheck(SFMOD__delete_scenario(CONTEXT_ask_root_part(), old.c_str()));
      freed = old == name;
    }
  }
  while (!freed && ZR_EVTWIZ_scenario_exists(name)) name = nameFor(++k);
  // The structure is built and the template marked done before the scenario is created under the
  // chosen name.
  buildStructure(type);
  group->setTemplateDone(true);
  group->setScenarioName(name.c_str());
  tag_t folder = NULL_TAG;
  // Whether the scenario is saved decides which host call creates it.
  const int rc = group->askScenarioSave() ? HK_ZR_MOTION_create_scenario(name.c_str(), &folder)
                                          : HK_ZR_MOTION_create_scenario_nosave(name.c_str(), &folder);
  // A failed creation is not raised: the group's scenario is marked not done, and the motion work
  // below still runs.
  if (rc) {
    group->setScenarioDone(false);
  } else {
    group->setScenarioTag(folder);
    group->setScenarioDone(true);
    // Only a saved scenario under PDM produces the message to the user.
    if (group->askScenarioSave() && pdm) {
      char text[133];
      std::snprintf(text, sizeof text, "The scenario part named %s.prt has been created and saved in disk.",
                    name.c_str());
      const char* lines[] = {text};
      mtWarningDialog("Scenario Part", lines, 1);
    }
  }
  // The mechanism is marked uninitialised before the motion build, so that the simulation is
  // initialised again inside the mark.
  KMC_set_mech_initialized(false);
  const int mark = scenarioMark(__LINE__);
  // A host failure in the motion build, the save or the simulation setup rolls the model back to
  // the mark and passes on.
  insideScenarioMark(mark, 1177, [&] {
    buildTemplateMotion(type);
    if (group->askScenarioSave()) saveScenarioPart();
    drvCheck(KMC_UI_initialize_simulation());
  });
}

// The scenario model: opened unless it is open; whether it is a five-link
// axle.
bool prepareScenarioModel(ZR_EVTWIZ_driver_step* step, ZR_EVTWIZ_motion_group* group) {
  // Nothing is opened when the work part is already the motion part.
  if (!ZR_EVTWIZ_work_is_motion_part()) {
    const std::string name = ZR_EVTWIZ_group_scenario_name(group);
    const tag_t master = ZR_EVTWIZ_loaded_master_part(step->askApp());
    // With the status set and the master part loaded, the master is displayed before the scenario
    // is opened; otherwise the scenario is opened only if its stored name exists.
    if (step->askStatus() && master) {
      drvCheck(HK_PART_set_display_part(master));
      ZR_EVTWIZ_open_scenario(name);
    } else if (!name.empty() && ZR_EVTWIZ_scenario_exists(name)) {
      ZR_EVTWIZ_open_scenario(name);
    }
  }
  int flag = 0;
  // -1 means the scenario is not initialised: the user is told and the model counts as not
  // five-link; any other nonzero code is raised.
  const int rc = HK_ZR_is_fla_template(&flag);
  if (rc == -1) {
    const char* lines[] = {"Scenario is not initialized."};
    mtErrorDialog("Scenario Initialization", lines, 1);
    return false;
  }
  drvCheck(rc);
  return flag != 0;
}

std::string jointName(tag_t joint) {
  // The record is zero-filled, and its name is copied into the returned string.
  KMC_joint_s record{};
  drvCheck(KMC_get_joint(joint, &record));
  return record.name;
}

tag_t objectNamed(const char* name) {
  tag_t object = NULL_TAG;
  // Starts as NULL_TAG; a nonzero host return is raised.
  drvCheck(HK_OBJ_cycle_by_name(name, &object));
  return object;
}

// The template record's drive-joint fields refreshed from the joints' names.
void refreshTemplateJoints(int type, const std::vector<tag_t>& joints) {
  // Names not listed leave the record unchanged; if two joints share a name, the later one wins.
  for (tag_t joint : joints) {
    const std::string name = jointName(joint);
    if (type == 0) {
      sMacpherson_Suspension* r = ZR_EVTWIZ_ask_macpherson();
      if (name == "J_RACK") r->rack_joint = joint;
      if (name == "J_STRUTCENTER") r->strut_center_joint = joint;
    } else if (type == 1 || type == 2) {
      sShortLongArm_Suspension* r = ZR_EVTWIZ_ask_sla();
      if (name == "J_STEER") r->steer_joint = joint;
      if (name == "J_JAC_CENTER") r->jack_center_joint = joint;
      if (name == "J_SHK_CENTER") r->shock_center_joint = joint;
    } else if (type == 3) {
      sFiveLinkAxle_Suspension* r = ZR_EVTWIZ_ask_fivelink();
      if (name == "L_SHOCK") r->left_shock_joint = joint;
      if (name == "R_SHOCK") r->right_shock_joint = joint;
      if (name == "L_BUMPER") r->left_bumper_joint = joint;
      if (name == "R_BUMPER") r->right_bumper_joint = joint;
    }
  }
}

// The mechanism made ready for the dialog and its drive joints stored.
DriverDisplay prepareDriverMechanism(ZR_EVTWIZ_driver_step* step) {
  DriverDisplay display;
  ZR_EVTWIZ_motion_group* group = driverGroup(step);
  // With no motion group the display stays at 0 joints and not five-link, and the step is not
  // touched.
  if (!group) return display;
  const int option = group->askMotionOption();
  bool fiveLinkScenario = false;
  // Option 3 builds or reopens a template scenario and option 2 opens a scenario model; other
  // options prepare nothing and only read the joints.
  if (option == 3) prepareTemplateScenario(step, group);
  if (option == 2) fiveLinkScenario = prepareScenarioModel(step, group);
  int count = 0;
  tag_t* array = nullptr;
  drvCheck(HK_ZR_MOTION_ask_articulation_drive_joints(&count, &array));
  // The host array is copied and then freed; a null array gives an empty list, whatever the count
  // says.
  const std::vector<tag_t> joints(array, array + (array ? count : 0));
  SM_free(array);
  display.jointCount = count;
  // With fewer than one joint the user is warned and the step's joint count is left unchanged, but
  // the code goes on with null joints.
  if (count < 1) {
    const char* lines[] = {"Not enough articulation drive joints in current mechanism!",
                           "There should be equal or more than one drive joints."};
    mtWarningDialog("Error", lines, 2);
  } else {
    step->setDriveJointCount(count);
  }
  tag_t joint1 = NULL_TAG, joint2 = NULL_TAG;
  bool fiveLink = false;
  // In a five-link scenario the shock pair is ordered left then right by the first joint's name;
  // any other first name, or a single joint, leaves both null.
  if (option == 2 && fiveLinkScenario) {
    fiveLink = true;
    tag_t left = NULL_TAG, right = NULL_TAG;
    const std::string first = joints.empty() ? std::string() : jointName(joints[0]);
    if (first == "L_SHOCK" && joints.size() > 1) {
      left = joints[0];
      right = joints[1];
    } else if (first == "R_SHOCK" && joints.size() > 1) {
      left = joints[1];
      right = joints[0];
    }
    const tag_t leftBumper = objectNamed("L_BUMPER");
    const tag_t rightBumper = objectNamed("R_BUMPER");
    // The four-joint set is stored only when at least one bumper object is found by name; the
    // template type becomes 3 in either case.
    if (leftBumper || rightBumper) {
      const tag_t four[4] = {left, right, leftBumper, rightBumper};
      step->setFLADrvJoints(4, four);
    }
    group->setTemplateType(3);
    joint1 = left;
    joint2 = right;
  } else if (option == 3) {
    const int type = group->askTemplateType();
    // With the status set, the template record is refreshed from the live joint names before its
    // joints are read.
    if (step->askStatus()) refreshTemplateJoints(type, joints);
    if (type == 0) {
      joint1 = ZR_EVTWIZ_ask_macpherson()->rack_joint;
      joint2 = ZR_EVTWIZ_ask_macpherson()->strut_center_joint;
    } else if (type == 1) {
      joint1 = ZR_EVTWIZ_ask_sla()->steer_joint;
      joint2 = ZR_EVTWIZ_ask_sla()->shock_center_joint;
    } else if (type == 2) {
      // Type 2 drives the shock center joint alone, so both joints are equal, which graphLayout
      // shows as a single editable row.
      joint1 = joint2 = ZR_EVTWIZ_ask_sla()->shock_center_joint;
    } else if (type == 3) {
      fiveLink = true;
      joint1 = ZR_EVTWIZ_ask_fivelink()->left_shock_joint;
      joint2 = ZR_EVTWIZ_ask_fivelink()->right_shock_joint;
    }
  } else if (!joints.empty()) {
    if (joints.size() == 1) {
      joint1 = joint2 = joints[0];
    } else if (joints.size() == 2) {
      joint1 = joints[0];
      joint2 = joints[1];
    } else {
      auto* choose = dynamic_cast<ZR_EVTWIZ_choose_step*>(group->getStepAtIndex(7));
      const int last = static_cast<int>(joints.size()) - 1;
      const int i1 = choose ? std::min(std::max(choose->askSelIndex1(), 0), last) : 0;
      const int i2 = choose ? std::min(std::max(choose->askSelIndex2(), 0), last) : 1;
      joint1 = joints[static_cast<std::size_t>(i1)];
      joint2 = joints[static_cast<std::size_t>(i2)];
    }
  }
  step->setDriveJoints(joint1, joint2);
  // The fixed names stay only when the layout is not five-link and no joints were found.
  std::string name1 = "Steering", name2 = "Jouce";
  if (fiveLink) {
    name1 = joint1 ? jointName(joint1) : std::string();
    name2 = joint2 ? jointName(joint2) : std::string();
  } else if (count >= 1) {
    name1 = joint1 ? jointName(joint1) : std::string();
    name2 = joint2 ? jointName(joint2) : std::string();
  }
  step->setSteeringJointName(name1.c_str());
  step->setJouceJointName(name2.c_str());
  // True for a template of type 3 under option 3 or a five-link scenario under option 2, the same
  // cases that set the local flag above.
  display.fiveLink = (option == 3 && group->askTemplateType() == 3) || (option == 2 && fiveLinkScenario);
  return display;
}

// The host string is copied and freed; a null name gives an empty string.
std::string stepName(ZR_EVTWIZ_driver_step* step, bool first) {
  char* name = nullptr;
  if (first)
    step->askSteeringJointName(&name);
  else
    step->askJouceJointName(&name);
  std::string out = name ? name : "";
  SM_free(name);
  return out;
}

// ---- checks ---------------------------------------------------------------------

// The limit check: the shown and sensitive limit fields (only `changed`
// when one is given) of the right sign; a changed field in error is told.
bool checkLimits(MT_dialog_p dialog, ZR_EVTWIZ_driver_step* step, int changed) {
  // A hidden graph item means the five-link layout, where no sign check applies.
  if (!drvItem(dialog, kDrvGraph)->visible) return true;
  bool ok = true;
  for (int item : {kDrvRow1Lower, kDrvRow2Lower, kDrvRow1Upper, kDrvRow2Upper}) {
    // A `changed` below 0 checks every limit field; otherwise only that one item.
    if (!drvShownAndSensitive(dialog, item) || (changed >= 0 && changed != item)) continue;
    const bool lower = item == kDrvRow1Lower || item == kDrvRow2Lower;
    const double value = drvItem(dialog, item)->dvalue;
    // A lower limit must be below -1e-10 and an upper limit above 1e-10; for example, lower 0
    // fails and lower -0.5 passes.
    if (lower ? value < -1e-10 : value > 1e-10) continue;
    ok = false;
    // The full check from updateNext shows no messages and only returns the result.
    if (changed < 0) continue;
    const bool row1 = item == kDrvRow1Lower || item == kDrvRow1Upper;
    // Row 1 holds X when X->Y is on and row 2 holds X otherwise, so the title's axis follows from
    // the row and that setting.
    const bool xAxis = row1 == step->askXtoY();
    const std::string title = std::string(xAxis ? "X" : "Y") + (lower ? " Lower Limit" : " Upper Limit");
    MT_input_validation_message(title.c_str(), lower ? "Enter a value less than 0.0." : "Enter a value larger than 0.0.");
  }
  return ok;
}

// Next is sensitive only when every check below passes.
void updateNext(MT_dialog_p dialog, ZR_EVTWIZ_driver_step* step) {
  bool ok = true;
  const MT_item_s* filter = drvItem(dialog, kDrvFilter);
  // A sensitive filter means graph 5, which cannot go on without a sketch.
  if (filter->visible && filter->sensitive && !step->askSketch()) ok = false;
  for (int item : {kDrvRow1Steps, kDrvRow2Steps})
    if (drvShownAndSensitive(dialog, item) && drvItem(dialog, item)->ivalue < 1) ok = false;
  for (int item : {kDrvLocA, kDrvLocB})
    if (drvShownAndSensitive(dialog, item)) {
      const double v = drvItem(dialog, item)->dvalue;
      if (v < 0 || v > 100) ok = false;
    }
  int count = 0;
  tag_t* joints = nullptr;
  // The host is asked for the joints on every call; only their count is used.
  drvCheck(HK_ZR_MOTION_ask_articulation_drive_joints(&count, &joints));
  SM_free(joints);
  if (count < 1) ok = false;
  // The full limit check, with no messages.
  if (!checkLimits(dialog, step, -1)) ok = false;
  WIZ_change_next_sensitivity(dialog, ok);
}

// The symmetry check made when the dialog is left.
bool checkSymmetry(MT_dialog_p dialog, ZR_EVTWIZ_driver_step* step) {
  // No symmetry is required in the five-link layout.
  if (!drvItem(dialog, kDrvGraph)->visible) return true;
  const bool xToY = step->askXtoY();
  // A pair counts as symmetric when lower plus upper is within 1e-10 of 0, for example -50 and 50;
  // a hidden or greyed field passes.
  auto symmetric = [&](int lower, int upper) {
    if (!drvShownAndSensitive(dialog, lower) || !drvShownAndSensitive(dialog, upper)) return true;
    return std::fabs(drvItem(dialog, lower)->dvalue + drvItem(dialog, upper)->dvalue) <= 1e-10;
  };
  // The X pair is always checked: row 1 when X->Y is on, row 2 otherwise.
  if (!symmetric(xToY ? kDrvRow1Lower : kDrvRow2Lower, xToY ? kDrvRow1Upper : kDrvRow2Upper)) {
    MT_input_validation_message("X Lower and Upper Limit", "X Lower and Upper Limit must be symmetrical.");
    return false;
  }
  const int graph = step->askGraphNo();
  // The Y pair must be symmetric only for graphs 2 and 3.
  if ((graph == 2 || graph == 3) &&
      !symmetric(xToY ? kDrvRow2Lower : kDrvRow1Lower, xToY ? kDrvRow2Upper : kDrvRow1Upper)) {
    MT_input_validation_message("Y Lower and Upper Limit", "Y Lower and Upper Limit must be symmetrical.");
    return false;
  }
  return true;
}

// ---- layouts --------------------------------------------------------------------

void applyGraphLayout(MT_dialog_p dialog, int graph) {
  // Graph 5 takes its limits from a sketch, so it enables the filter and greys the limit fields;
  // every other graph does the reverse.
  drvSensitive(dialog, {kDrvFilter}, graph == 5);
  drvSensitive(dialog, {kDrvRow1Lower, kDrvRow1Upper, kDrvRow2Lower, kDrvRow2Upper}, graph != 5);
  // Every location item is hidden first; graphs 1 and 5 keep them hidden.
  drvShow(dialog, {kDrvLocLabel, kDrvLocA, kDrvLocAUnit, kDrvLocBUnit, kDrvBLabel, kDrvLocB}, false);
  if (graph == 2 || graph == 3 || graph == 6) {
    drvShow(dialog, {kDrvLocLabel, kDrvLocA, kDrvLocAUnit}, true);
    // Graphs 2, 3 and 6 show a single percentage field, labelled by graph.
    drvLabel(dialog, kDrvLocLabel, graph == 2 ? "+Y Taper location" : graph == 3 ? "+X Taper location" : "Fixed location");
    drvLabel(dialog, kDrvLocAUnit, "%");
  }
  // Graph 4 shows both percentages, A and B.
  if (graph == 4) {
    drvShow(dialog, {kDrvLocLabel, kDrvLocA, kDrvLocAUnit, kDrvBLabel, kDrvLocB, kDrvLocBUnit}, true);
    drvLabel(dialog, kDrvLocLabel, "A(Y)");
    drvLabel(dialog, kDrvBLabel, "B(X)");
    drvLabel(dialog, kDrvLocAUnit, "%");
    drvLabel(dialog, kDrvLocBUnit, "%");
  }
}

// Hides the filter, the drivers label, the swap button, row 2's upper limit and steps, the
// location items, the graph and the selection, and relabels the column heads.
void fiveLinkLayout(MT_dialog_p dialog, ZR_EVTWIZ_driver_step* step) {
  drvShow(dialog, {1, 2, 3, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26}, false);
  drvLabel(dialog, 6, "Jounce");
  drvLabel(dialog, 7, "Rebound");
  drvLabel(dialog, kDrvRow1Label, "Shock Driver");
  drvLabel(dialog, kDrvRow2Label, "Roll Angle");
  double jounce = 0, rebound = 0, roll = 0;
  int steps = 0;
  // With the status set, the stored values are shown; otherwise the defaults are read (metric
  // built-ins, for example, jounce 87.95, rebound -64.34, roll 7, 20 steps) and stored into the
  // step at once.
  if (step->askStatus()) {
    step->askShockDriver(&jounce, &rebound, &steps);
    roll = step->askRollAngle();
  } else {
    const bool inch = drvInchPart();
    jounce = ZR_EVTWIZ_default_real(inch ? "ZR_TE_FLA_DRIVER_JOUNCE_EU" : "ZR_TE_FLA_DRIVER_JOUNCE_MU",
                                    inch ? 3.46 : 87.95);
    rebound = ZR_EVTWIZ_default_real(inch ? "ZR_TE_FLA_DRIVER_REBOUND_EU" : "ZR_TE_FLA_DRIVER_REBOUND_MU",
                                     inch ? -2.53 : -64.34);
    roll = ZR_EVTWIZ_default_real("ZR_TE_FLA_DRIVER_ROLLANGLE", 7.0);
    steps = ZR_EVTWIZ_default_integer("ZR_TE_FLA_DRIVER_DEFAULT_STEPS", 20);
    step->setShockDriver(jounce, rebound, steps);
    step->setRollAngle(roll);
  }
  // Jounce goes in the Lower column, rebound in the Upper column, and the roll angle in row 2's
  // Lower field.
  drvItem(dialog, kDrvRow1Lower)->dvalue = jounce;
  drvItem(dialog, kDrvRow1Upper)->dvalue = rebound;
  drvItem(dialog, kDrvRow1Steps)->ivalue = steps;
  drvItem(dialog, kDrvRow2Lower)->dvalue = roll;
}

void graphLayout(MT_dialog_p dialog, ZR_EVTWIZ_driver_step* step, const WheelDriverDefaults& d, int jointCount) {
  const std::string name1 = stepName(step, true), name2 = stepName(step, false);
  // With the status set, the stored graph, axes, limits, locations and sketch are put back into
  // the dialog.
  if (step->askStatus()) {
    const int graph = step->askGraphNo();
    const bool xToY = step->askXtoY();
    double xu = 0, xl = 0, yu = 0, yl = 0;
    int xs = 0, ys = 0;
    step->askSteering(&xu, &xl, &xs);
    step->askJouce(&yu, &yl, &ys);
    // Graphs are numbered 1 to 6, and the radio index is the graph number minus 1.
    tessun::selectChoice(*drvItem(dialog, kDrvGraph), graph - 1);
    const double row1[3] = {xToY ? xl : yl, xToY ? xu : yu, 0};
    // Row 1 shows steering values when X->Y is on and jounce values otherwise; row 2 shows the
    // other set.
    drvItem(dialog, kDrvRow1Lower)->dvalue = xToY ? xl : yl;
    drvItem(dialog, kDrvRow1Upper)->dvalue = xToY ? xu : yu;
    drvItem(dialog, kDrvRow1Steps)->ivalue = xToY ? xs : ys;
    drvItem(dialog, kDrvRow2Lower)->dvalue = xToY ? yl : xl;
    drvItem(dialog, kDrvRow2Upper)->dvalue = xToY ? yu : xu;
    drvItem(dialog, kDrvRow2Steps)->ivalue = xToY ? ys : xs;
    (void)row1;
    // The A field shows location A for graph 4 and the location percentage for every other graph.
    drvItem(dialog, kDrvLocA)->dvalue = graph == 4 ? step->askLocationA() : step->askLocPercent();
    // Location B shows what is stored whatever the graph, so that leaving
    // the dialog keeps it.
    drvItem(dialog, kDrvLocB)->dvalue = step->askLocationB();
    drvLabel(dialog, kDrvRow1Label, drvJointLabel(name1, xToY ? "(X)" : "(Y)"));
    drvLabel(dialog, kDrvRow2Label, drvJointLabel(name2, xToY ? "(Y)" : "(X)"));
    applyGraphLayout(dialog, graph);
    // Graph 6 hides row 2's steps.
    if (graph == 6) drvShow(dialog, {kDrvRow2Steps}, false);
    // For graph 5 the stored sketch is found again from its handle, then selected and highlighted.
    if (graph == 5) {
      char* handle = nullptr;
      step->askSketchHandle(&handle);
      tag_t sketch = NULL_TAG;
      // An empty or null handle uses 630001, which counts as no sketch; any other failure is
      // raised.
      const int rc = handle && *handle ? ZR_ask_handle_tag(handle, &sketch) : 630001;
      SM_free(handle);
      if (rc != 0 && rc != 630001) ERROR_raise(rc);
      if (sketch) {
        SEL_list_p list = &ZR_EVTWIZ_ask_selection()->selected;
        SEL_add_tag_to_list(list, sketch);
        SEL_highlight_list(list);
      }
    }
  } else {
    drvSensitive(dialog, {kDrvFilter}, false);
    drvShow(dialog, {kDrvLocLabel, kDrvLocA, kDrvLocAUnit, kDrvLocBUnit, kDrvLocB, kDrvBLabel}, false);
    step->setGraphNo(1);
    step->setXtoY(true);
    step->setSteering(d.upper, d.lower, d.steps);
    step->setJouce(d.upper, d.lower, d.steps);
    step->setLocPercent(d.percent);
    step->setLocationA(d.percent);
    step->setLocationB(d.locationB);
    step->setSketch(NULL_TAG);
    drvLabel(dialog, kDrvRow1Label, drvJointLabel(name1, "(X)"));
    drvLabel(dialog, kDrvRow2Label, drvJointLabel(name2, "(Y)"));
    drvItem(dialog, kDrvRow1Steps)->ivalue = drvItem(dialog, kDrvRow2Steps)->ivalue = d.steps;
    drvItem(dialog, kDrvRow1Upper)->dvalue = drvItem(dialog, kDrvRow2Upper)->dvalue = d.upper;
    drvItem(dialog, kDrvRow1Lower)->dvalue = drvItem(dialog, kDrvRow2Lower)->dvalue = d.lower;
    drvItem(dialog, kDrvLocA)->dvalue = d.percent;
    drvItem(dialog, kDrvLocB)->dvalue = d.locationB;
  }
  // With no drive joints every editable item is greyed, which keeps Next off.
  if (jointCount < 1) {
    drvSensitive(dialog, {1, 3, 10, 11, 12, 14, 15, 16, 18, 19, 23, 25, 22}, false);
  } else {
    tag_t joint1 = NULL_TAG, joint2 = NULL_TAG;
    step->askDriveJoints(&joint1, &joint2);
    // When one joint drives both rows, only row 1 stays editable: row 2 is greyed and its steps
    // are set to 1.
    if (joint1 == joint2) {
      drvSensitive(dialog, {1, 3}, false);
      drvSensitive(dialog, {10, 11, 12}, true);
      drvSensitive(dialog, {14, 15, 16, 13, 18, 19, 23, 25, 22}, false);
      drvItem(dialog, kDrvRow2Steps)->ivalue = 1;
      drvLabel(dialog, kDrvRow1Label, name1);
    }
  }
}

// ---- callbacks ------------------------------------------------------------------

void driverOpened(MT_dialog_p dialog, void* client) {
  ZR_EVTWIZ_driver_step* step = driverStep(client);
  // The wheel driver defaults are read here even when the five-link layout ends up unused.
  const WheelDriverDefaults defaults = wheelDriverDefaults();
  mtPromptArea(kDriverPrompt);
  // Kept for driverClosed, which chooses what to store from it.
  driverDisplay = prepareDriverMechanism(step);
  ZR_EVTWIZ_motion_group* group = driverGroup(step);
  const int option = group ? group->askMotionOption() : 0;
  // Five-link gets its layout, options 2 and 3 get the graph layout, and any other option keeps
  // the items as uiMain built them.
  if (driverDisplay.fiveLink)
    fiveLinkLayout(dialog, step);
  else if (option == 2 || option == 3)
    graphLayout(dialog, step, defaults, driverDisplay.jointCount);
  updateNext(dialog, step);
  // The dialog is registered only when the step's app is a ZR_WIZ_app.
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea(kDriverPrompt);
}

// Callbacks receive absolute item numbers; removing the offset lets them be compared with the kDrv
// constants.
int itemOf(MT_dialog_p dialog, int item) { return item - drvOffset(dialog); }

// The changed field alone is checked, with a message, and then Next is recomputed from every
// check.
void driverLimitChanged(MT_dialog_p dialog, int item, void* client) {
  checkLimits(dialog, driverStep(client), itemOf(dialog, item));
  updateNext(dialog, driverStep(client));
}

// Only the message is shown here; updateNext keeps Next off while the steps stay below 1.
void driverStepsChanged(MT_dialog_p dialog, int item, void* client) {
  if (drvItem(dialog, itemOf(dialog, item))->ivalue < 1)
    MT_input_validation_message("Number of Step", "Enter a value larger than or equal to 1.");
  updateNext(dialog, driverStep(client));
}

void driverPercentChanged(MT_dialog_p dialog, int item, void* client) {
  const double v = drvItem(dialog, itemOf(dialog, item))->dvalue;
  if (v < 0 || v > 100) MT_input_validation_message("Percentage Value", "Enter a value between 0.0 and 100.0.");
  updateNext(dialog, driverStep(client));
}

// The radio index is 0-based, giving graphs 1 to 6; each change clears the selection and the
// stored sketch, so graph 5 always needs a fresh sketch.
void driverGraphChosen(MT_dialog_p dialog, int, void* client) {
  ZR_EVTWIZ_driver_step* step = driverStep(client);
  const int graph = drvItem(dialog, kDrvGraph)->ivalue + 1;
  SEL_free_list(&ZR_EVTWIZ_ask_selection()->selected);
  step->setSketch(NULL_TAG);
  step->setGraphNo(graph);
  double value = 0, a = 0, b = 0;
  // With the status set, the stored locations are reused; otherwise the defaults apply, whose
  // built-in percent here is 10, not the 100 used on opening.
  if (step->askStatus()) {
    value = step->askLocPercent();
    a = step->askLocationA();
    b = step->askLocationB();
  } else {
    value = ZR_EVTWIZ_default_real("ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", 10.0);
    a = ZR_EVTWIZ_default_real("ZR_TE_WHEEL_DRIVER_LOCATIONA", 40.0);
    b = ZR_EVTWIZ_default_real("ZR_TE_WHEEL_DRIVER_LOCATIONB", 40.0);
  }
  applyGraphLayout(dialog, graph);
  // Row 2's steps are shown for every graph except 6 and always made sensitive, even after a
  // single-joint layout greyed them.
  drvShow(dialog, {kDrvRow2Steps}, graph != 6);
  drvSensitive(dialog, {kDrvRow2Steps}, true);
  // Graphs 2, 3 and 6 put the percentage in A; graph 4 puts location A and B in their fields.
  if (graph == 2 || graph == 3 || graph == 6) drvItem(dialog, kDrvLocA)->dvalue = value;
  if (graph == 4) {
    drvItem(dialog, kDrvLocA)->dvalue = a;
    drvItem(dialog, kDrvLocB)->dvalue = b;
  }
  mtPromptArea(graph == 5 ? "Select sketch and specify number of steps" : kDriverPrompt);
  updateNext(dialog, step);
}

void driverSwapAxes(MT_dialog_p dialog, int, void* client) {
  ZR_EVTWIZ_driver_step* step = driverStep(client);
  const std::string name1 = stepName(step, true), name2 = stepName(step, false);
  // A missing or refused steps key shows an error dialog and falls back to 10 steps.
  int steps = 10;
  if (!ZR_EVTWIZ_read_default_integer("ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", &steps)) {
    const char* lines[] = {"Error in reading default values for wheel centerline shift from default file."};
    mtErrorDialog("Wheel CenterLine Shift", lines, 1);
    steps = 10;
  }
  // Switches the axis mapping: when X->Y was on, row 1 becomes Y and row 2 becomes X, and the
  // labels follow.
  if (step->askXtoY()) {
    step->setXtoY(false);
    drvLabel(dialog, kDrvRow2Label, drvJointLabel(name2, "(X)"));
    drvLabel(dialog, kDrvRow1Label, drvJointLabel(name1, "(Y)"));
    // With one joint on both rows, the editable row moves to the row that becomes X, and the
    // greyed row gets the default steps.
    if (name1 == name2) {
      drvSensitive(dialog, {10, 11, 12, 9}, false);
      drvItem(dialog, kDrvRow1Steps)->ivalue = steps;
      drvSensitive(dialog, {14, 15, 16, 13}, true);
    }
  } else {
    step->setXtoY(true);
    drvLabel(dialog, kDrvRow1Label, drvJointLabel(name1, "(X)"));
    drvLabel(dialog, kDrvRow2Label, drvJointLabel(name2, "(Y)"));
    if (name1 == name2) {
      drvSensitive(dialog, {10, 11, 12, 9}, true);
      drvSensitive(dialog, {14, 15, 16, 13}, false);
      drvItem(dialog, kDrvRow2Steps)->ivalue = steps;
    }
  }
  updateNext(dialog, step);
}

void driverSketchSelected(MT_dialog_p dialog, void* client) {
  ZR_EVTWIZ_driver_step* step = driverStep(client);
  SEL_list_p list = &ZR_EVTWIZ_ask_selection()->selected;
  // Only the last object in the selection is taken as the sketch; an empty selection changes
  // nothing.
  const SEL_selected_object_s* last = SEL_find_tail_of_list(list);
  if (!last) return;
  const tag_t sketch = last->tag;
  step->setSketch(sketch);
  char* handle = nullptr;
  drvCheck(ZR_ask_tag_handle(sketch, &handle));
  // The handle is stored so that graphLayout can find the sketch again when the dialog is
  // reopened.
  step->setSketchHandle(handle ? handle : "");
  SM_free(handle);
  // The list is rebuilt to hold just this sketch, which is then highlighted.
  SEL_free_list(list);
  SEL_add_tag_to_list(list, sketch);
  SEL_highlight_list(list);
  double limits[4];
  // The sketch's limits fill row 1 lower and upper, then row 2 lower and upper; a failure leaves
  // the fields as they were.
  if (ZR_EVT_ask_joint_limits_from_sketch(sketch, limits) == 0) {
    drvItem(dialog, kDrvRow1Lower)->dvalue = limits[0];
    drvItem(dialog, kDrvRow1Upper)->dvalue = limits[1];
    drvItem(dialog, kDrvRow2Lower)->dvalue = limits[2];
    drvItem(dialog, kDrvRow2Upper)->dvalue = limits[3];
  }
  updateNext(dialog, step);
}

void driverClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  MT_dialog_p dialog = data->dialog;
  ZR_EVTWIZ_driver_step* step = driverStep(client);
  auto value = [&](int item) { return drvItem(dialog, item)->dvalue; };
  auto steps = [&](int item) { return drvItem(dialog, item)->ivalue; };
  // Five-link mode reads the same slots fiveLinkLayout filled: row 1 for jounce, rebound and
  // steps, and row 2's Lower field for the roll angle.
  if (driverDisplay.fiveLink) {
    step->setShockDriver(value(kDrvRow1Lower), value(kDrvRow1Upper), steps(kDrvRow1Steps));
    step->setRollAngle(value(kDrvRow2Lower));
  } else {
    SEL_free_list(&ZR_EVTWIZ_ask_selection()->selected);
    // The rows go back to steering and jounce by the X->Y setting, mirroring graphLayout; the
    // setters take the upper limit first.
    if (step->askXtoY()) {
      step->setSteering(value(kDrvRow1Upper), value(kDrvRow1Lower), steps(kDrvRow1Steps));
      step->setJouce(value(kDrvRow2Upper), value(kDrvRow2Lower), steps(kDrvRow2Steps));
    } else {
      step->setSteering(value(kDrvRow2Upper), value(kDrvRow2Lower), steps(kDrvRow2Steps));
      step->setJouce(value(kDrvRow1Upper), value(kDrvRow1Lower), steps(kDrvRow1Steps));
    }
    // The location percentage and location A both take the A field, so graph 4's A and the taper
    // percentage share one value.
    step->setLocPercent(value(kDrvLocA));
    step->setLocationA(value(kDrvLocA));
    step->setLocationB(value(kDrvLocB));
  }
  // An asymmetric result is stored on the step rather than blocking the close, and the group is
  // marked ready for apply either way.
  step->setSymCheck(checkSymmetry(dialog, step));
  if (WIZARD_step_group* group = step->askGroup()) group->setReadyForApply(true);
}

}  // namespace

int ZR_EVTWIZ_driver_step::uiMain() {
  KZUI_selection_s* selection = ZR_EVTWIZ_ask_selection();
  *selection = KZUI_selection_s{};
  // Selecting an object calls driverSketchSelected with this step.
  SEL_set_defaults(selection, 4, 0, ZR_EVTWIZ_driver_sketch_filter, driverSketchSelected, this);
  const SEL_filter_triple_s sketches = {134, 0, 0};
  SEL_enable_filter_triples(selection, 1, &sketches);
  // Cleared so that driverClosed never reads a display left from an earlier run.
  driverDisplay = DriverDisplay{};
  // Every item is built here by index; driverOpened then hides, relabels and fills them for the
  // layout it picks.
  MT_item_s items[kDriverItemCount];
  tessun::setLabel(items[0],
                   "To generate motion for the mechanism, a range of displacement must be specified for each driver "
                   "joint. Specify the displacement ranges for the driver joints.");
  tessun::setChoice(items[kDrvFilter], MT_OPTION_MENU, "Filter", {"graph"}, 0);
  items[kDrvFilter].choicePictures = {"graph"};
  tessun::setLabel(items[2], "Drivers");
  tessun::setButton(items[kDrvSwap], "X->Y", driverSwapAxes, this);
  tessun::setBeginGroup(items[4], 4);
  tessun::setLabel(items[5], "");
  tessun::setLabel(items[6], "Lower Limit");
  tessun::setLabel(items[7], "Upper Limit");
  tessun::setLabel(items[8], "Number of Steps");
  tessun::setLabel(items[kDrvRow1Label], "Steering(X)");
  tessun::setLabel(items[kDrvRow2Label], "Jounce/Rebound(Y)");
  // Limit fields report to driverLimitChanged, steps fields to driverStepsChanged, and location
  // fields to driverPercentChanged.
  for (int item : {kDrvRow1Lower, kDrvRow1Upper, kDrvRow2Lower, kDrvRow2Upper}) {
    tessun::setRealField(items[item], "", 0.0);
    items[item].valueChanged = driverLimitChanged;
    items[item].valueClient = this;
  }
  for (int item : {kDrvRow1Steps, kDrvRow2Steps}) {
    tessun::setIntegerField(items[item], "", 0);
    items[item].valueChanged = driverStepsChanged;
    items[item].valueClient = this;
  }
  tessun::setLabel(items[kDrvLocLabel], "+Y Taper location");
  tessun::setLabel(items[kDrvLocAUnit], "%");
  tessun::setLabel(items[20], "");
  tessun::setLabel(items[kDrvBLabel], "B(X)");
  tessun::setLabel(items[kDrvLocBUnit], "%");
  for (int item : {kDrvLocA, kDrvLocB}) {
    tessun::setRealField(items[item], "", 0.0);
    items[item].valueChanged = driverPercentChanged;
    items[item].valueClient = this;
  }
  tessun::setEndGroup(items[24]);
  // Six choices, where index 0 is graph 1; the pictures follow the same order.
  tessun::setChoice(items[kDrvGraph], MT_RADIO_BOX, "Driver Graph", {"1", "2", "3", "4", "5", "6"}, 0);
  items[kDrvGraph].choicePictures = {"tire_driver_range1_lc.bmp", "tire_driver_range2_lc.bmp",
                                     "tire_driver_range3_lc.bmp", "tire_driver_range4_lc.bmp",
                                     "tire_driver_range5_lc.bmp", "tire_driver_range6_lc.bmp"};
  items[kDrvGraph].valueChanged = driverGraphChosen;
  items[kDrvGraph].valueClient = this;
  tessun::setSelection(items[kDrvSelection]);
  items[kDrvSelection].selection = selection;
  // The selection scope pushed here is popped both on a normal return and when the dialog throws.
  SEL_push_default_scope();
  int result = 0;
  try {
    // Runs the dialog: driverOpened when it opens and driverClosed when it is left.
    result = tessun::runStepDialog(this, isAppEdit(), items, kDriverItemCount, driverOpened, driverClosed, this);
  } catch (...) {
    SEL_pop_default_scope();
    throw;
  }
  SEL_pop_default_scope();
  return result;
}

}  // namespace Corvane
