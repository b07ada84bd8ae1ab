// The tire envelope wizard's tree as rows (groups, then steps in the order
// they are made, each with the place it takes in its group), its starting
// settings, and the navigator's "Edit" action with the jump it makes.
#include "tire_envelope/zr_evtwiz_build.h"

#include <algorithm>
#include <vector>

#include "foundation/zr_wiz_tree.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/om.h"
#include "host/select.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace Corvane {

namespace {

using EvtStepRow = tessun::TreeStepRowOf<ZR_EVTWIZ_design_step>;

enum EvtTreeGroup {
  kTreeWelcome,
  kTreeStudy,
  kTreeObject,
  kTreeMotion,
  kTreeEnvelope,
  kTreeTireBody,
  kTreeClearance,
  kTreeFinish,
  kEvtTreeGroups
};

const tessun::TreeGroupRow kEvtGroupRows[kEvtTreeGroups] = {
    {tessun::groupFactory<ZR_EVTWIZ_wel_groupFactory>(), "Welcome", "tire_sc", "tire_bc.bmp"},
    {tessun::groupFactory<ZR_EVTWIZ_study_groupFactory>(), "Construct Study", "construct_study_sc",
     "tire_construct_bc.bmp"},
    {tessun::groupFactory<ZR_EVTWIZ_obj_groupFactory>(), "Object Definition", "tire_define_sc", "tire_define_bc.bmp"},
    {tessun::groupFactory<ZR_EVTWIZ_motion_groupFactory>(), "Motion Path", "motion_path_sc", "tire_motion_bc.bmp"},
    {tessun::groupFactory<ZR_EVTWIZ_envelope_groupFactory>(), "Envelope Options", "motion_envelope_sc",
     "tire_envelope_bc.bmp"},
    {tessun::groupFactory<ZR_EVTWIZ_analysis_groupFactory>(), "Tire Body", "tire_body_sc", "tire_body_bc.bmp"},
    {tessun::groupFactory<ZR_EVTWIZ_clearance_groupFactory>(), "Clearance Browser", "assy_clearance_sc",
     "tire_clearance_bc.bmp"},
    {tessun::groupFactory<ZR_EVTWIZ_check_groupFactory>(), "Finish", "check_sc", "tire_check_bc.bmp"},
};

// A step row with its index in its group and, for the template step's two
// pages, its page (-1 for any other step).
struct EvtTreeStep {
  EvtStepRow row;
  int index;
  int page;
};

template <typename F>
auto evtTreeStep() {
  return tessun::stepFactory<F, ZR_EVTWIZ_design_step>();
}

// In the order the steps are made; the spindle lines step is made before
// the choose step but takes its place after it.
const EvtTreeStep kEvtStepRows[] = {
    {{kTreeWelcome, evtTreeStep<ZR_EVTWIZ_welcome_stepFactory>(), "Welcome Step", "tire_sc.bmp", 0,
      "Welcome to the Tire Envelope Wizard."}, 0, -1},
    {{kTreeWelcome, evtTreeStep<ZR_EVTWIZ_comment_stepFactory>(), "Comment Step", "tire_sc.bmp", 0,
      "Enter comments to be stored with the envelope feature"}, 1, -1},
    {{kTreeStudy, evtTreeStep<ZR_EVTWIZ_part_stepFactory>(), "Part Step", "tire_sc.bmp", 0, "Constuct Study"}, 0, -1},
    {{kTreeStudy, evtTreeStep<ZR_EVTWIZ_master_stepFactory>(), "Master Step", "tire_sc.bmp", 0, "Select Master Part"}, 1,
     -1},
    {{kTreeObject, evtTreeStep<ZR_EVTWIZ_format_stepFactory>(), "Format Step", "tire_sc.bmp", 0,
      "Format of the tire definition"}, 0, -1},
    {{kTreeObject, evtTreeStep<ZR_EVTWIZ_object_stepFactory>(), "Object Step", "tire_sc.bmp", 0, ""}, 1, -1},
    {{kTreeObject, evtTreeStep<ZR_EVTWIZ_csys_stepFactory>(), "CSYS Step", "tire_sc.bmp", 0, "Specify CSYS"}, 2, -1},
    {{kTreeObject, evtTreeStep<ZR_EVTWIZ_profile_stepFactory>(), "Profile Step", "tire_sc.bmp", 0, "Tire Profile"}, 3, -1},
    {{kTreeObject, evtTreeStep<ZR_EVTWIZ_wheel_stepFactory>(), "Wheel Options Step", "tire_sc.bmp", 0, "Wheel Options"}, 4,
     -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_motion_stepFactory>(), "Motion Path Step", "tire_sc.bmp", 0, "Motion Path"}, 0, -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_selection_stepFactory>(), "Selection Step", "tire_sc.bmp", 0, "Motion Definition"},
     1, -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_template_stepFactory>(), "Template Step", "tire_sc.bmp", 0,
      "Macpherson Suspension Template"}, 2, 0},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_template_stepFactory>(), "Template Step2", "motion_path_sc.bmp", 0,
      "Macpherson Suspension Template"}, 3, 1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_option_stepFactory>(), "Option Step", "motion_path_sc.bmp", 0,
      "Macpherson Suspension Template"}, 4, -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_stabilizer_stepFactory>(), "Stabilizer Bar Step", "tire_sc.bmp", 0, ""}, 5, -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_spindle_stepFactory>(), "Spindle Axis Step", "motion_path_sc.bmp", 0, ""}, 6, -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_spinlines_stepFactory>(), "Spindle Lines Step", "motion_path_sc.bmp", 0, ""}, 8,
     -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_choose_stepFactory>(), "Choose Step", "motion_path_sc.bmp", 0, "Choose Drivers"}, 7,
     -1},
    {{kTreeMotion, evtTreeStep<ZR_EVTWIZ_driver_stepFactory>(), "Driver Step", "motion_path_sc.bmp", 0, "Driver Joints"}, 9,
     -1},
    {{kTreeEnvelope, evtTreeStep<ZR_EVTWIZ_smooth_stepFactory>(), "Smoothness Step", "tire_sc.bmp", 0, "Smoothness"}, 0, -1},
    {{kTreeEnvelope, evtTreeStep<ZR_EVTWIZ_angle_stepFactory>(), "Radial Angle Step", "tire_sc.bmp", 0,
      "Specify the start and end radial values"}, 1, -1},
    {{kTreeEnvelope, evtTreeStep<ZR_EVTWIZ_offset_stepFactory>(), "Offset Values Step", "tire_sc.bmp", 0, "Offset Values"},
     2, -1},
    {{kTreeTireBody, evtTreeStep<ZR_EVTWIZ_tirebody_stepFactory>(), "Tire Body Step", "tire_sc.bmp", 0,
      "Construct Tire Body"}, 0, -1},
    {{kTreeTireBody, evtTreeStep<ZR_EVTWIZ_position_stepFactory>(), "Tire Position Step", "tire_sc.bmp", 0,
      "Specify Tire Position"}, 1, -1},
    {{kTreeClearance, evtTreeStep<ZR_EVTWIZ_clearance_stepFactory>(), "Components Checking Step", "tire_sc.bmp", 0,
      "Select Components for Checking"}, 0, -1},
    {{kTreeClearance, evtTreeStep<ZR_EVTWIZ_zone_stepFactory>(), "Clearance Tolerances Step", "tire_sc.bmp", 0,
      "Specify tolerance for Checking"}, 1, -1},
    {{kTreeFinish, evtTreeStep<ZR_EVTWIZ_finish_stepFactory>(), "Finish Step", "tire_sc.bmp", 0, "Finish"}, 0, -1},
};

// The motion group's scenario steps: spindle axis, choose and driver.
bool isScenarioStep(int group, int step) { return group == kTreeMotion && (step == 6 || step == 7 || step == 9); }

// Whether any per-section offset of the profile table is above zero.
bool hasSectionOffsets() {
  const ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
  for (int s = 0; s < std::min(t->num_sections, ZR_EVTWIZ_MAX_SECTIONS); ++s)
    for (int v = 0; v < std::min(t->num_offset_values[s], ZR_EVTWIZ_MAX_SECTION_VALUES); ++v)
      if (t->offset_values[s][v] > 1e-10) return true;
  return false;
}

// One "Edit" action with its data, in persistent host memory the navigator
// frees.
WIZ_wiznav_3mb_action_s* editAction(int child, int group, int step) {
  auto* data = static_cast<ZR_EVTWIZ_action_data_s*>(SM_alloc_persistent(sizeof(ZR_EVTWIZ_action_data_s)));
  *data = {child, group, step};
  return tessun::editActionRecord(ZR_EVTWIZ_edit_action_cb, data);
}

}  // namespace

WIZ_wiznav_3mb_action_s* ZR_EVTWIZ_step_group::askMb3Actions() { return editAction(0, askGroupNumber(), 0); }

WIZ_wiznav_3mb_action_s* ZR_EVTWIZ_step_group::askLeafMb3Actions(unsigned int index) {
  return editAction(static_cast<int>(index), askGroupNumber(), std::max(getCurrentStepInt(), 0));
}

}  // namespace Corvane

using namespace Corvane;

ZR_EVTWIZ_app* ZR_EVTWIZ_build_wizard() {
  ZR_EVTWIZ_app* app = ZR_EVTWIZ_appFactory::object("Tire Envelope", "Tire Envelope", "tire_sc.bmp", "wizard_tire.bmp");
  app->setEdit(false);
  WIZARD_step_group* groups[kEvtTreeGroups];
  for (int g = 0; g < kEvtTreeGroups; ++g) {
    groups[g] = tessun::makeTreeGroup(app, kEvtGroupRows[g]);
    if (auto* motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(groups[g])) {
      motion->setTemplateType(0);
      motion->setTemplateDone(false);
      motion->setScenarioDone(false);
      motion->setMotionOptionChanged(false);
    } else if (auto* body = dynamic_cast<ZR_EVTWIZ_analysis_group*>(groups[g])) {
      body->setMovingCompInstTag(NULL_TAG);
      body->setNewTireBody(false);
    }
  }
  const int count = static_cast<int>(sizeof kEvtStepRows / sizeof kEvtStepRows[0]);
  std::vector<std::pair<const EvtTreeStep*, ZR_EVTWIZ_design_step*>> made;
  for (const EvtTreeStep& row : kEvtStepRows) {
    ZR_EVTWIZ_design_step* step = tessun::makeTreeStep(app, row.row);
    step->setStatus(false);
    if (row.page >= 0) static_cast<ZR_EVTWIZ_template_step*>(step)->setPageIndex(row.page);
    made.emplace_back(&row, step);
  }
  std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) {
    return a.first->row.group != b.first->row.group ? a.first->row.group < b.first->row.group
                                                    : a.first->index < b.first->index;
  });
  for (int i = 0; i < count; ++i) groups[made[i].first->row.group]->addStep(made[i].second);
  for (WIZARD_step_group* group : groups) app->addGroup(group);
  return app;
}

ZR_EVTWIZ_app* ZR_EVTWIZ_ask_current_app() { return static_cast<ZR_EVTWIZ_app*>(ZR_EVTWIZ_current_app); }

void ZR_EVTWIZ_edit_action_cb(void* client) {
  ZR_EVTWIZ_jump_to_step(static_cast<const ZR_EVTWIZ_action_data_s*>(client));
}

void ZR_EVTWIZ_jump_to_step(const ZR_EVTWIZ_action_data_s* data) {
  SEL_free_list(&ZR_EVTWIZ_ask_selection()->selected);
  ZR_EVTWIZ_app* app = ZR_EVTWIZ_ask_current_app();
  if (!app) {
    // No wizard runs: the foundation's jump says it cannot.
    tessun::jumpToStep(nullptr, data->group, data->step);
    return;
  }
  const int group = data->group;
  int step = data->step;
  const WIZARD_step* current = app->getCurrentStep();
  const int currentGroup = current && current->askGroup() ? current->askGroup()->askIndex() : -1;
  const int currentStep = current ? current->askIndex() : -1;
  if (isScenarioStep(currentGroup, currentStep) && !isScenarioStep(group, step)) {
    auto* motion = static_cast<ZR_EVTWIZ_motion_group*>(app->getGroupAtIndex(kTreeMotion));
    ZR_EVTWIZ_leave_scenario(CONTEXT_ask_root_part(), motion->askMasterPartTag());
  }
  if (group == kTreeTireBody && static_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(kTreeObject))->askDefinition() == 0) {
    auto* offsets = static_cast<ZR_EVTWIZ_offset_step*>(app->getGroupAtIndex(kTreeEnvelope)->getStepAtIndex(2));
    if (!(offsets->askEnvelopeOffset() && hasSectionOffsets())) step = 1;
  }
  app->setCurrentStepAt(group, step);
  if (WIZARD_step_group* target = app->getGroupAtIndex(group)) target->setCurrentStepInt(step);
  // The dialog shown ends here; a later jump ends the one its step records
  // then, never this one again.
  mtEndEventLoop(static_cast<MT_dialog_p>(app->askCurrentDialogData()), 0);
  app->setCurrentDialogData(nullptr);
}
