// The tire envelope wizard's eight groups and 27 steps, built through the
// class factories in the wizard's order, every step's status false, the
// first step current: what the navigation and the clean-up work on.
#pragma once

#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace testutil {

inline Corvane::ZR_EVTWIZ_app* buildEvtwizTree() {
  using namespace Corvane;
  ZR_EVTWIZ_app* app = ZR_EVTWIZ_appFactory::object("Tire Envelope", "Tire Envelope", "tire_sc.bmp", "wizard_tire.bmp");
  app->setEdit(false);
  const char* intro[] = {"", ""};
  WIZARD_step_group* group = nullptr;
  auto addGroup = [&](WIZARD_step_group* g) {
    app->addGroup(g);
    group = g;
  };
  auto add = [&](ZR_EVTWIZ_design_step* step) {
    step->setStatus(false);
    group->addStep(step);
  };
#define EVT_STEP(Class, Label) add(Class##Factory::object(app, Label, "tire_sc.bmp", 0, 0, false, 0, intro, 2))
  addGroup(ZR_EVTWIZ_wel_groupFactory::object(app, "Welcome", "welcome_sc", "tire_welcome_bc.bmp", false));
  EVT_STEP(ZR_EVTWIZ_welcome_step, "Welcome Step");
  EVT_STEP(ZR_EVTWIZ_comment_step, "Comment Step");
  addGroup(ZR_EVTWIZ_study_groupFactory::object(app, "Construct Study", "study_sc", "tire_study_bc.bmp", false));
  EVT_STEP(ZR_EVTWIZ_part_step, "Part Step");
  EVT_STEP(ZR_EVTWIZ_master_step, "Master Step");
  addGroup(ZR_EVTWIZ_obj_groupFactory::object(app, "Object Definition", "object_sc", "tire_object_bc.bmp", false));
  EVT_STEP(ZR_EVTWIZ_format_step, "Format Step");
  EVT_STEP(ZR_EVTWIZ_object_step, "Object Step");
  EVT_STEP(ZR_EVTWIZ_csys_step, "CSYS Step");
  EVT_STEP(ZR_EVTWIZ_profile_step, "Profile Step");
  EVT_STEP(ZR_EVTWIZ_wheel_step, "Wheel Options Step");
  auto* motion = ZR_EVTWIZ_motion_groupFactory::object(app, "Motion Path", "motion_path_sc", "tire_motion_bc.bmp", false);
  motion->setTemplateType(0);
  addGroup(motion);
  EVT_STEP(ZR_EVTWIZ_motion_step, "Motion Path Step");
  EVT_STEP(ZR_EVTWIZ_selection_step, "Selection Step");
  EVT_STEP(ZR_EVTWIZ_template_step, "Template Step");
  EVT_STEP(ZR_EVTWIZ_template_step, "Template Step2");
  EVT_STEP(ZR_EVTWIZ_option_step, "Option Step");
  EVT_STEP(ZR_EVTWIZ_stabilizer_step, "Stabilizer Bar Step");
  EVT_STEP(ZR_EVTWIZ_spindle_step, "Spindle Axis Step");
  EVT_STEP(ZR_EVTWIZ_choose_step, "Choose Step");
  EVT_STEP(ZR_EVTWIZ_spinlines_step, "Spindle Lines Step");
  EVT_STEP(ZR_EVTWIZ_driver_step, "Driver Step");
  addGroup(ZR_EVTWIZ_envelope_groupFactory::object(app, "Envelope Options", "motion_envelope_sc", "tire_envelope_bc.bmp", false));
  EVT_STEP(ZR_EVTWIZ_smooth_step, "Smoothness Step");
  EVT_STEP(ZR_EVTWIZ_angle_step, "Radial Angle Step");
  EVT_STEP(ZR_EVTWIZ_offset_step, "Offset Values Step");
  addGroup(ZR_EVTWIZ_analysis_groupFactory::object(app, "Tire Body", "tire_body_sc", "tire_body_bc.bmp", false));
  EVT_STEP(ZR_EVTWIZ_tirebody_step, "Tire Body Step");
  EVT_STEP(ZR_EVTWIZ_position_step, "Tire Position Step");
  addGroup(ZR_EVTWIZ_clearance_groupFactory::object(app, "Clearance Browser", "clearance_sc", "tire_clearance_bc.bmp", false));
  EVT_STEP(ZR_EVTWIZ_clearance_step, "Components Checking Step");
  EVT_STEP(ZR_EVTWIZ_zone_step, "Clearance Tolerances Step");
  addGroup(ZR_EVTWIZ_check_groupFactory::object(app, "Finish", "check_sc", "tire_check_bc.bmp", false));
  EVT_STEP(ZR_EVTWIZ_finish_step, "Finish Step");
#undef EVT_STEP
  app->setCurrentStepAt(0, 0);
  return app;
}

}  // namespace testutil
