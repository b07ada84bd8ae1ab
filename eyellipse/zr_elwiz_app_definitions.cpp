// The eyellipse wizard application's behaviour: parameter initialisation,
// status reset, the wizard loop, navigation, the finish check, the finish
// that writes the %kz_zr_eyellipse instance, the mapping of finish errors
// to steps, and reading an instance back.
#include "eyellipse/zr_elwiz_app.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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
#include "foundation/zr_library_state.h"
#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"

namespace Corvane {

namespace {

// Names this source in the finish policy below, alongside the finish's title and the word it uses.
constexpr const char* kSourceName = "zr_elwiz_app_definitions";
// First error code that the finish hands back to the wizard as a step to show, rather than as a
// plain failure.
constexpr int kFirstFinishCode = 3772101;
// Width of the accepted code range, with both ends included: codes kFirstFinishCode through
// kFirstFinishCode + 497 are accepted, and kFirstFinishCode + 498 is not. Every code in the enum
// below falls inside this range.
constexpr int kFinishCodeSpan = 497;

// The eyellipse finish: its mark is not checked, keeps its place in the
// launch's mark and gets its importance back once the instance is written.
const tessun::FinishPolicy kFinish = {kSourceName, "Create Eyellipse", "eyellipse", false, true, false};

// Error codes of the expression parameters.
enum {
  // Each expression row in ZR_ELWIZ_rule_rows carries one of these codes. gotoErrorStep turns a
  // code back into the parameter page that holds the value.
  kErrPrpX = 3772101,
  kErrHeelX = 3772103,
  kErrHeelZ = 3772105,
  kErrHipX = 3772106,
  kErrHipY = 3772107,
  kErrHipZ = 3772108,
  kErrChairHeight = 3772109,
  kErrPrpSwc = 3772115,
  kErrBackAngle = 3772123,
};

// A fixed seat on the SEP2002 page 1.
constexpr int kFixedSeatCode = 2;

// Spells a boolean as a rule flag in title spelling. The options list, the visible lists and the
// clearance on/off list all use it, so they share one spelling.
std::string flag(bool on) { return tessun::ruleFlag(on, tessun::Spelling::kTitle); }

// The values the wizard reads from its groups, gathered once.
struct Choices {
  // Holds 133 characters, the same size as the name field and as every text buffer the pages fill
  // in this file.
  char name[133] = "";
  int standard = 0;
  int options[3] = {0, 0, 0};
  int vehicleClass = 0;
  int percentile = 0;
  int headPercentile = 0;
  // The options are indexed 0 eye, 1 head contour, 2 EEC points. Only the value 1 counts as
  // chosen; any other value reads as off.
  bool eye() const { return options[0] == 1; }
  bool head() const { return options[1] == 1; }
  bool eec() const { return options[2] == 1; }
};

// Reads the standard group and then the class group as the UI holds them now. A caller that
// changes or checks a page has to call it again to see the new values.
Choices readChoices(ZR_ELWIZ_app* app) {
  Choices c;
  app->askStandardGroup()->askStandardOptions(c.name, &c.standard);
  app->askStandardGroup()->askEyeHeadOptions(c.options);
  app->askClassGroup()->askClassOptions(&c.vehicleClass, &c.percentile);
  app->askClassGroup()->askHeadPercentile(&c.headPercentile);
  return c;
}

// Returns null when the step at (group, step) is not a T. Callers use the result without testing
// it, so the index constants must match the tree the wizard builds.
template <typename T>
T* stepAt(ZR_ELWIZ_app* app, int group, int step) {
  return dynamic_cast<T*>(app->askStep(group, step));
}

// Page 1 of the SEP2002 pages: the travel code, EEC travel, back angle and seat position.
ZR_ELWIZ_para_2002_step* page1Step(ZR_ELWIZ_app* app) {
  return stepAt<ZR_ELWIZ_para_2002_step>(app, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_STEP);
}

// The SEP2002 second page that page 1's travel choice leads to.
int page2Step(ZR_ELWIZ_app* app) {
  // Travel code 2 leads to the fixed-seat page. Any other code leads to the adjustable-seat page.
  return ZR_ELWIZ_ask_2002_travel_code(app) == kFixedSeatCode ? ZR_ELWIZ_2002_FS_STEP : ZR_ELWIZ_2002_AS_STEP;
}

// Runs a step's own input check.
bool checkStep(ZR_ELWIZ_app* app, int group, int step, bool report) {
  // check_input is reached through each concrete step type, tried in turn. A step of none of these
  // types counts as passed. `report` is passed on unchanged; the finish check passes false.
  ZR_WIZ_design_step* s = app->askStep(group, step);
  if (auto* p = dynamic_cast<ZR_ELWIZ_welcome_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_non_associate_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_standard_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_para_class_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_para_class_a_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_para_class_b1_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_para_class_b2_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_para_2002_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_para_2002_as_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_para_2002_fs_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_option_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_clearance_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_clearance_two_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_display_step*>(s)) return p->check_input(report);
  if (auto* p = dynamic_cast<ZR_ELWIZ_headp_display_step*>(s)) return p->check_input(report);
  return true;
}


}  // namespace

// ---------------------------------------------------------------------------
// Parameter initialisation and status reset

void ZR_ELWIZ_app::init_parameters(int mode) {
  // The defaults record is read again on each call. The standard and class then come from its
  // eyellipse type.
  ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  ZR_ELWIZ_read_default_parameters(rec);
  int standard = 0, vehicleClass = 0;
  ZR_ELWIZ_ask_standard_and_class(rec->eyellipse_type, &standard, &vehicleClass);

  ZR_ELWIZ_sd_group* sd = askStandardGroup();
  ZR_ELWIZ_para_class_group* cg = askClassGroup();
  int options[3] = {rec->option_eye, rec->option_head, rec->option_eec};
  int percentile = rec->eyellipse_percentile;
  // Mode 0 also resets the welcome choices to associative and create type 0, and takes the
  // standard and options from the record. Modes 1 and 2 keep what the user set there, and mode 2
  // also keeps the user's class and percentile.
  if (mode == 0) {
    askWelcomeGroup()->setNonAssociate(false);
    askWelcomeGroup()->setCreateType(0);
    sd->setStandardOptions(rec->name, standard);
    sd->setEyeHeadOptions(options);
  } else {
    char name[133] = "";
    sd->askStandardOptions(name, &standard);
    sd->askEyeHeadOptions(options);
    if (mode == 2) cg->askClassOptions(&vehicleClass, &percentile);
  }
  if (mode == 0 || mode == 1) {
    // Percentile 2 is kept only with standard 0. For example, standard 1 with record percentile 2
    // opens the class page with percentile 0.
    if (percentile == 2 && standard != 0) percentile = 0;
    cg->setClassOptions(vehicleClass, percentile);
    cg->setHeadPercentile(rec->head_percentile);
  }

  // The record is adjusted for the class before the travel bands are derived from its seat-track
  // travel. The bands therefore follow the class.
  ZR_ELWIZ_reset_defaults_by_vehicle_class(vehicleClass, rec);
  ZR_UTIL_travel_selector_s selector = {options[0], options[2]};
  // The selector carries the eye and EEC options (indices 0 and 2) into the seat-travel class.
  rec->travel_band = ZR_UTIL_ask_seat_travel_class(rec->seat_track_travel, standard, vehicleClass, percentile,
                                                   &selector);
  rec->eec_travel_band = ZR_UTIL_ask_travel_class_fine(rec->seat_track_travel);

  // Every clearance starts switched off and holds the record's default value. The second set's
  // positions and points start at zero.
  const bool off4[4] = {false, false, false, false};
  const double values4[4] = {rec->hc_w27, rec->hc_w35, rec->hc_h35, rec->hc_h61};
  askOptionGroup()->setClearanceParameters(off4, values4);
  const bool off3[3] = {false, false, false};
  const int positions[3] = {0, 0, 0};
  const double origin[3] = {0, 0, 0};
  const double values3[3] = {rec->hc_h41, rec->hc_l38, rec->hc_l39};
  askOptionGroup()->setClearanceTwoParameters(off3, positions, origin, origin, origin, values3);

  // There are 24 display entities: 0–13 eye, 14–20 head contour, 21–23 EEC, which are the blocks
  // finishData reads back.
  for (int e = 0; e < 24; ++e)
    askDisplayGroup()->setDisplayOptions(e, rec->entity_visible[e], rec->entity_layer[e], rec->entity_color[e]);

  // The pages get a band computed with standard and class 0 and the chosen percentile. This is
  // separate from rec->travel_band above.
  int band = ZR_UTIL_ask_travel_class(rec->seat_track_travel, 0, 0, percentile);
  int eecBand = ZR_UTIL_ask_travel_class_fine(rec->seat_track_travel);
  // These strings stay alive until the function ends, so the char pointers taken from them stay
  // valid through every setter call below.
  std::string backAngle = tessun::formatValue(rec->back_angle);
  std::string sgrpX = tessun::formatValue(rec->sgrp_x), sgrpY = tessun::formatValue(rec->sgrp_y),
              sgrpZ = tessun::formatValue(rec->sgrp_z);
  page1Step(this)->setpara2002Parameters(band, eecBand, &backAngle[0], rec->seat_position);
  stepAt<ZR_ELWIZ_para_class_a_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_A_STEP)
      ->setparaclassaParameters(sgrpX.c_str(), sgrpY.c_str(), sgrpZ.c_str(), backAngle.c_str(), band, eecBand);
  stepAt<ZR_ELWIZ_para_class_b1_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP)
      ->setparaclassb1Parameters(&sgrpX[0], &sgrpY[0], &sgrpZ[0], &backAngle[0], band, eecBand);
  std::string prpX = tessun::formatValue(rec->prp_x), heelZ = tessun::formatValue(rec->heel_z),
              seatHeight = tessun::formatValue(rec->seat_height);
  std::string prpSwc = tessun::formatValue(rec->prp_to_swc), heelX = tessun::formatValue(rec->heel_x);
  stepAt<ZR_ELWIZ_para_2002_as_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_AS_STEP)
      ->setpara2002asParameters(&sgrpX[0], &prpX[0], &sgrpY[0], &heelZ[0], &seatHeight[0], &prpSwc[0],
                                rec->transmission_type);
  stepAt<ZR_ELWIZ_para_2002_fs_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_FS_STEP)
      ->setpara2002fsParameters(&sgrpX[0], &sgrpY[0], &sgrpZ[0]);
  stepAt<ZR_ELWIZ_para_class_b2_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B2_STEP)
      ->setparaclassb2Parameters(&heelX[0], &heelZ[0], rec->male_female_ratio);
}

// Mode 0 gathers every step of the tree. The other modes use a fixed list: the 6 parameter steps,
// 3 option steps and 2 display steps, with mode 1 also adding the class step in front.
void ZR_ELWIZ_app::reset_step_status(int mode) {
  std::vector<std::pair<int, int>> steps;
  if (mode == 0) {
    for (int i = 0; i < askTotalNumSteps(); ++i) {
      WIZARD_step* s = getStepAtTotalIndex(i);
      steps.push_back({s->askGroup()->askIndex(), s->askIndex()});
    }
  } else {
    if (mode == 1) steps.push_back({ZR_ELWIZ_CLASS_GROUP, 0});
    for (int s = 0; s < 6; ++s) steps.push_back({ZR_ELWIZ_PARAMETER_GROUP, s});
    for (int s = 0; s < 3; ++s) steps.push_back({ZR_ELWIZ_OPTION_GROUP, s});
    for (int s = 0; s < 2; ++s) steps.push_back({ZR_ELWIZ_DISPLAY_GROUP, s});
  }
  // Both flags are cleared, because isStepPassed needs both the visit (status) and the check
  // result.
  for (auto [g, s] : steps) {
    askStep(g, s)->setStatus(false);
    askStep(g, s)->setResult(false);
  }
}

// ---------------------------------------------------------------------------
// The wizard loop and navigation

int ZR_ELWIZ_app::doWizard() {
  // The layout values are passed unchanged to the shared step loop.
  static const LoopPolicy kLoop = {false, 160, 15, 160, 14, false, true};
  LoopHooks hooks;
  // Before Finish is accepted, the current group applies its step so the page being shown is
  // checked too. The finish check then has to return 0.
  hooks.readyToFinish = [this](WIZARD_step* step) {
    WIZARD_step_group* group = step->askGroup();
    if (group->askReadyForApply()) group->apply();
    return checkStepsForFinish() == 0;
  };
  return runStepLoop(kLoop, hooks);
}

namespace {

// Moves the wizard to a group and that group's step.
void moveTo(ZR_ELWIZ_app* app, int group, int step) { app->setCurrentStepAt(group, step); }

// The step of the vehicle-parameter group for the standard and class, and
// -1 for a class without one.
int parameterStep(ZR_ELWIZ_app* app, const Choices& c) {
  // Class 1 goes to B1. Class 0 goes to class A with a non-zero standard, or to SEP2002 page 1
  // with standard 0. Any other class gives -1. For example, standard 0 with class 0 gives
  // ZR_ELWIZ_2002_STEP (3).
  if (c.vehicleClass == 1) return ZR_ELWIZ_CLASS_B1_STEP;
  if (c.vehicleClass == 0) return c.standard != 0 ? ZR_ELWIZ_CLASS_A_STEP : ZR_ELWIZ_2002_STEP;
  (void)app;
  return -1;
}

// The last vehicle-parameter step the user passed, -1 for "unchanged".
int lastParameterStep(ZR_ELWIZ_app* app, const Choices& c) {
  // This mirrors parameterStep for the page a user leaves last. Class 1 ends on B2. Standard 0
  // with class 0 ends on whichever second page page 1's travel code chose.
  if (c.vehicleClass == 1) return ZR_ELWIZ_CLASS_B2_STEP;
  if (c.vehicleClass != 0) return -1;
  if (c.standard != 0) return ZR_ELWIZ_CLASS_A_STEP;
  return page2Step(app);
}

void moveToParameterStep(ZR_ELWIZ_app* app, int step) {
  // A negative step means no page: the group's current step is kept if the wizard is already in
  // it, and otherwise the group's first step is made current.
  if (step >= 0) {
    moveTo(app, ZR_ELWIZ_PARAMETER_GROUP, step);
  } else {
    // An unknown class keeps the group's current step.
    WIZARD_step_group* g = app->getGroupAtIndex(ZR_ELWIZ_PARAMETER_GROUP);
    WIZARD_step* current = app->getCurrentStep();
    if (!current || current->askGroup() != g) app->setCurrentStep(g->getStepAtIndex(0));
  }
}

}  // namespace

// Navigation only moves after the current group has applied and the step's result is true. A
// failing page, or a step that is not a design step, keeps the user where they are.
void ZR_ELWIZ_app::onNext() {
  WIZARD_step* current = getCurrentStep();
  WIZARD_step_group* group = current->askGroup();
  if (group->askReadyForApply()) group->apply();
  auto* step = dynamic_cast<ZR_WIZ_design_step*>(current);
  if (!step || !step->askResult()) return;
  int g = group->askIndex(), s = step->askIndex();
  // The choices are read after the apply, so they include what the user just entered on the page
  // being left.
  Choices c = readChoices(this);
  bool nonAssociate = false;
  askWelcomeGroup()->askNonAssociate(&nonAssociate);
  switch (g) {
    case ZR_ELWIZ_WELCOME_GROUP:
      // Welcome step 1 is shown only for a non-associative run, and only when leaving step 0.
      // Every other welcome exit goes to the standard page.
      if (s == 0 && nonAssociate) moveTo(this, ZR_ELWIZ_WELCOME_GROUP, 1);
      else moveTo(this, ZR_ELWIZ_STANDARD_GROUP, 0);
      return;
    case ZR_ELWIZ_STANDARD_GROUP:
      // Without eye or head (EEC only), the class page is skipped and the wizard goes straight to
      // B1.
      if (c.eye() || c.head()) moveTo(this, ZR_ELWIZ_CLASS_GROUP, 0);
      else moveTo(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP);
      return;
    case ZR_ELWIZ_CLASS_GROUP:
      moveToParameterStep(this, parameterStep(this, c));
      return;
    case ZR_ELWIZ_PARAMETER_GROUP:
      // With eye or head, B1 leads to B2. EEC only goes straight to display step 1, which is the
      // last page.
      if (s == ZR_ELWIZ_CLASS_B1_STEP) {
        if (c.eye() || c.head()) moveTo(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B2_STEP);
        else moveTo(this, ZR_ELWIZ_DISPLAY_GROUP, 1);
      } else if (s == ZR_ELWIZ_2002_STEP) {
        moveTo(this, ZR_ELWIZ_PARAMETER_GROUP, page2Step(this));
      } else if (c.standard == 2) {
        moveTo(this, ZR_ELWIZ_OPTION_GROUP, 0);
      } else if (c.head()) {
        moveTo(this, ZR_ELWIZ_OPTION_GROUP, 1);
      } else if (c.eye()) {
        moveTo(this, ZR_ELWIZ_DISPLAY_GROUP, 0);
      } else {
        moveTo(this, ZR_ELWIZ_DISPLAY_GROUP, 1);
      }
      return;
    case ZR_ELWIZ_OPTION_GROUP:
      // Option step 0 leads to option step 1 when the head contour is chosen, and to display step
      // 0 otherwise. Step 1 leads to step 2. Step 2 leads to display step 0 or 1 depending on eye.
      if (s == 0) moveTo(this, c.head() ? ZR_ELWIZ_OPTION_GROUP : ZR_ELWIZ_DISPLAY_GROUP, c.head() ? 1 : 0);
      else if (s == 1) moveTo(this, ZR_ELWIZ_OPTION_GROUP, 2);
      else moveTo(this, ZR_ELWIZ_DISPLAY_GROUP, c.eye() ? 0 : 1);
      return;
    case ZR_ELWIZ_DISPLAY_GROUP:
      // Display step 1 is the last page, so Next does nothing there.
      if (s == 0) moveTo(this, ZR_ELWIZ_DISPLAY_GROUP, 1);
      return;
    default:
      return;
  }
}

// Back neither applies nor checks the page. It only works out the previous page from the current
// choices.
void ZR_ELWIZ_app::onBack() {
  WIZARD_step* current = getCurrentStep();
  int g = current->askGroup()->askIndex(), s = current->askIndex();
  Choices c = readChoices(this);
  bool nonAssociate = false;
  askWelcomeGroup()->askNonAssociate(&nonAssociate);
  switch (g) {
    case ZR_ELWIZ_WELCOME_GROUP:
      if (s == 1) moveTo(this, ZR_ELWIZ_WELCOME_GROUP, 0);
      return;
    case ZR_ELWIZ_STANDARD_GROUP:
      // Returns to welcome step 1 only when the run is non-associative, matching the forward path.
      moveTo(this, ZR_ELWIZ_WELCOME_GROUP, nonAssociate ? 1 : 0);
      return;
    case ZR_ELWIZ_CLASS_GROUP:
      moveTo(this, ZR_ELWIZ_STANDARD_GROUP, 0);
      return;
    case ZR_ELWIZ_PARAMETER_GROUP:
      // Class A and page 1 go back to the class page. B1 goes back to the class page with eye or
      // head, and to the standard page for EEC only. B2 goes back to B1. The second SEP2002 pages
      // go back to page 1.
      if (s == ZR_ELWIZ_CLASS_A_STEP || s == ZR_ELWIZ_2002_STEP) moveTo(this, ZR_ELWIZ_CLASS_GROUP, 0);
      else if (s == ZR_ELWIZ_CLASS_B1_STEP) moveTo(this, c.eye() || c.head() ? ZR_ELWIZ_CLASS_GROUP : ZR_ELWIZ_STANDARD_GROUP, 0);
      else if (s == ZR_ELWIZ_CLASS_B2_STEP) moveTo(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP);
      else moveTo(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_STEP);
      return;
    case ZR_ELWIZ_OPTION_GROUP:
      if (s == 0) {
        // Class 0 returns to the class A page and class 1 to B2. Any other class gives -1, which
        // moveToParameterStep handles.
        int step = c.vehicleClass == 0 ? ZR_ELWIZ_CLASS_A_STEP : c.vehicleClass == 1 ? ZR_ELWIZ_CLASS_B2_STEP : -1;
        moveToParameterStep(this, step);
      } else if (s == 1) {
        // Returns to option step 0 with standard 2, and to the last parameter page otherwise.
        if (c.standard == 2) moveTo(this, ZR_ELWIZ_OPTION_GROUP, 0);
        else moveToParameterStep(this, lastParameterStep(this, c));
      } else {
        moveTo(this, ZR_ELWIZ_OPTION_GROUP, 1);
      }
      return;
    case ZR_ELWIZ_DISPLAY_GROUP:
      if (s == 0) {
        // Display step 0 goes back to option step 0 with standard 2, to option step 2 with head,
        // and otherwise to the last parameter page.
        if (c.standard == 2) moveTo(this, ZR_ELWIZ_OPTION_GROUP, 0);
        else if (c.head()) moveTo(this, ZR_ELWIZ_OPTION_GROUP, 2);
        else moveToParameterStep(this, lastParameterStep(this, c));
      } else {
        // Display step 1 goes back to display step 0 with eye, to option step 1 with head, and
        // otherwise to B1, the EEC-only path.
        if (c.eye()) moveTo(this, ZR_ELWIZ_DISPLAY_GROUP, 0);
        else if (c.head()) moveTo(this, ZR_ELWIZ_OPTION_GROUP, 1);
        else moveTo(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP);
      }
      return;
    default:
      return;
  }
}

// Quitting clears the status area the same way whether or not it saves.
void ZR_ELWIZ_app::onQuit(bool) { mtClearStatusArea(); }

// ---------------------------------------------------------------------------
// The finish check

int ZR_ELWIZ_app::checkStepsForFinish() {
  std::vector<std::pair<int, int>> order;
  // On a failed check, the step's result is set false and the step is made current, so the user
  // lands on the first failing step in the order below. The checks themselves do not report.
  auto check = [&](int g, int s) {
    if (checkStep(this, g, s, false)) return true;
    askStep(g, s)->setResult(false);
    setCurrentStepAt(g, s);
    return false;
  };
  // Welcome step 0 is always checked. In a non-associative run, step 1 is checked as well, and
  // create type 0 ends the check there with 0: none of the later pages is checked.
  if (!check(ZR_ELWIZ_WELCOME_GROUP, 0)) return -1;
  bool nonAssociate = false;
  askWelcomeGroup()->askNonAssociate(&nonAssociate);
  if (nonAssociate) {
    if (!check(ZR_ELWIZ_WELCOME_GROUP, 1)) return -1;
    int createType = 0;
    askWelcomeGroup()->askCreateType(&createType);
    if (createType == 0) return 0;
  }
  if (!check(ZR_ELWIZ_STANDARD_GROUP, 0)) return -1;
  Choices c = readChoices(this);
  // EEC only needs nothing but B1. With eye or head, the class page is checked and the choices are
  // read again, so the class and percentile used below are the checked ones.
  if (!c.eye() && !c.head()) {
    if (!check(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP)) return -1;
  } else {
    if (!check(ZR_ELWIZ_CLASS_GROUP, 0)) return -1;
    c = readChoices(this);
    // These branches match parameterStep. A class other than 0 or 1 checks no parameter page.
    if (c.standard != 0 && c.vehicleClass == 0) {
      if (!check(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_A_STEP)) return -1;
    } else if (c.vehicleClass == 1) {
      if (!check(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP)) return -1;
      if (!check(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B2_STEP)) return -1;
    } else if (c.standard == 0 && c.vehicleClass == 0) {
      if (!check(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_STEP)) return -1;
      if (!check(ZR_ELWIZ_PARAMETER_GROUP, page2Step(this))) return -1;
    }
  }
  // Option step 0 is checked only for eye with standard 2. Head needs both clearance steps, and
  // the check stops at the first one that fails.
  if (c.eye() && c.standard == 2 && !check(ZR_ELWIZ_OPTION_GROUP, 0)) return -1;
  if (c.head() && (!check(ZR_ELWIZ_OPTION_GROUP, 1) || !check(ZR_ELWIZ_OPTION_GROUP, 2))) return -1;
  if (c.eye() && !check(ZR_ELWIZ_DISPLAY_GROUP, 0)) return -1;
  // Display step 1 is needed for head or EEC, and display step 0 for eye.
  if ((c.head() || c.eec()) && !check(ZR_ELWIZ_DISPLAY_GROUP, 1)) return -1;
  return 0;
}

// ---------------------------------------------------------------------------
// The finish

namespace {

// Wraps the flags in braces with `separator` between them, but not before the first. For example,
// two values with ", " give "{" + flag(a) + ", " + flag(b) + "}".
std::string flagList(const bool* values, int count, const char* separator) {
  std::string s = "{";
  for (int i = 0; i < count; ++i) s += (i ? separator : "") + flag(values[i]);
  return s + "}";
}

// The instance's data as the steps hold it now: what a finish writes.
ZR_ELWIZ_rule_data finishData(ZR_ELWIZ_app* app) {
  // All the parameter pages are read here. The defaults record supplies only the clearance
  // direction angles.
  Choices c = readChoices(app);
  ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  auto* classA = stepAt<ZR_ELWIZ_para_class_a_step>(app, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_A_STEP);
  auto* b1 = stepAt<ZR_ELWIZ_para_class_b1_step>(app, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP);
  auto* b2 = stepAt<ZR_ELWIZ_para_class_b2_step>(app, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B2_STEP);
  auto* as = stepAt<ZR_ELWIZ_para_2002_as_step>(app, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_AS_STEP);
  auto* fs = stepAt<ZR_ELWIZ_para_2002_fs_step>(app, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_FS_STEP);
  ZR_ELWIZ_display_group* display = app->askDisplayGroup();
  ZR_ELWIZ_option_group* options = app->askOptionGroup();

  // Fields that no branch below sets keep the values that ZR_ELWIZ_rule_data's constructor gives
  // them, algorithmVersion among them.
  ZR_ELWIZ_rule_data d;
  // A display block's three lists: visible, colour and layer of each
  // entity, from `first` on.
  auto displayBlock = [&](int first, int count, bool blankBeforeLastColour, std::string* visible, std::string* color,
                          std::string* layer) {
    *visible = *color = *layer = "{";
    // Each entity gives visible, layer and colour. Visible is written as a flag of v == 1.
    for (int i = 0; i < count; ++i) {
      int v = 0, l = 0, col = 0;
      display->askDisplayOptions(first + i, &v, &l, &col);
      // With blankBeforeLastColour set, the colour list alone gets an extra space before its last
      // item. The head block (count 7) uses this.
      const char* sep = i ? "," : "";
      *visible += sep + flag(v == 1);
      *color += std::string(sep) + (blankBeforeLastColour && i == count - 1 ? " " : "") + tessun::ruleInteger(col);
      *layer += sep + tessun::ruleInteger(l);
    }
    *visible += "}";
    *color += "}";
    *layer += "}";
  };
  // The options are always listed in eye, head, EEC order, matching Choices' indices.
  d.options = "{" + flag(c.eye()) + ", " + flag(c.head()) + ", " + flag(c.eec()) + "}";

  // The SgRP, back angle, travel codes and driver side of the page that
  // holds them.
  char l31[133] = "", w20[133] = "", h70[133] = "", l40[133] = "";
  // The travel code comes from the page the branch below reads: class A, B1, or SEP2002 page 1.
  int tl23 = 0;
  // Exactly one of eyeOrHead and eecOnly is true, which keeps the two "Options" rows from both
  // being written.
  d.eyeOrHead = c.eye() || c.head();
  d.eecOnly = !d.eyeOrHead;
  // The branch order is the same as in checkStepsForFinish. With eye or head and a class other
  // than 0 or 1, no page is read and the hip and back-angle texts stay empty.
  if (d.eecOnly) {
    b1->askparaclassb1Parameters(l31, w20, h70, l40, &tl23, &d.eecTravel);
    b1->askleftside(&d.left);
  } else if (c.standard != 0 && c.vehicleClass == 0) {
    d.classA = true;
    classA->askparaclassaParameters(l31, w20, h70, l40, &tl23, &d.eecTravel);
    classA->askleftside(&d.left);
  } else if (c.vehicleClass == 1) {
    d.classB = true;
    b1->askparaclassb1Parameters(l31, w20, h70, l40, &tl23, &d.eecTravel);
    b1->askleftside(&d.left);
    char l8[133] = "", h8[133] = "";
    b2->askparaclassb2Parameters(l8, h8, &d.ratio);
    d.heelPointX = l8;
    d.heelPointZ = h8;
  } else if (c.standard == 0 && c.vehicleClass == 0) {
    // Page 1 supplies the travel code, EEC travel, back angle and seat position. The travel code
    // then picks the second page, the same way page2Step does.
    page1Step(app)->askpara2002Parameters(&tl23, &d.eecTravel, l40, &d.seatPosition);
    if (tl23 != kFixedSeatCode) {
      d.adjustable = true;
      char sgrpX[133] = "", prpX[133] = "", h8[133] = "", h30[133] = "", l6[133] = "";
      as->askpara2002asParameters(sgrpX, prpX, w20, h8, h30, l6, &d.transmission);
      as->askleftside(&d.left);
      // The adjustable page's SgRP X takes the place of the hip X, cut to 132 characters plus the
      // terminator.
      std::snprintf(l31, sizeof l31, "%s", sgrpX);
      d.prpX = prpX;
      d.heelPointZ = h8;
      d.chairHeight = h30;
      d.prpSwc = l6;
    } else {
      d.fixed = true;
      fs->askpara2002fsParameters(l31, w20, h70);
      fs->askleftside(&d.left);
    }
  }
  // A fixed seat writes "1" for percentile 2 and "2" for any other percentile. Every other page
  // writes its travel code as an integer. For example, fixed with percentile 0 gives "2".
  d.travelCode = d.fixed ? (c.percentile == 2 ? "1" : "2") : tessun::ruleInteger(tl23);
  d.backAngle = l40;
  d.hipPointX = l31;
  d.hipPointY = w20;
  d.hipPointZ = h70;

  d.standard = c.standard;
  d.vehicleClass = c.vehicleClass;
  d.percentile = c.percentile;
  d.headPercentile = c.headPercentile;
  d.eye = c.eye();
  d.head = c.head();
  d.eec = c.eec();
  // The row flags are derived from the fields set above, so this call has to come after d.eye,
  // d.head, d.eec and d.standard are filled in.
  ZR_ELWIZ_rule_decide(&d);
  // The unit is taken from the work part, and only when eye or head is chosen, the same condition
  // as the "Unit" row.
  if (d.eyeOrHead) d.unit = PART_ask_units(CONTEXT_ask_work_part());
  if (d.standard2) {
    double w3 = 0, w7 = 0, angle = 0, distance = 0;
    // The option page's numbers are written as formatted text rows, and only for standard 2 with
    // eye or head.
    options->askOptionParameters(&d.lean, &w3, &w7, &d.headMovement, &d.headMovementDirection, &angle, &distance);
    d.shoulderRoom = tessun::formatValue(w3);
    d.steeringCentreY = tessun::formatValue(w7);
    d.angle = tessun::formatValue(angle);
    d.distance = tessun::formatValue(distance);
  }
  if (d.head) {
    bool on4[4];
    double value4[4];
    options->askClearanceParameters(on4, value4);
    bool on3[3];
    int position[3];
    double h41[3], l38[3], l39[3], value3[3];
    options->askClearanceTwoParameters(on3, position, h41, l38, l39, value3);
    // The seven clearances are the four from the first set followed by the three from the second.
    // The on/off list and the value list share that order.
    bool on7[7] = {on4[0], on4[1], on4[2], on4[3], on3[0], on3[1], on3[2]};
    d.clearanceOnOff = flagList(on7, 7, ", ");
    d.clearancePosition = tessun::ruleIntegerList(position, 3, ", ");
    // The directions come from the defaults record's angles, not from the option pages.
    d.clearanceDirection =
        tessun::ruleList({tessun::formatValue(rec->hc_l38_angle), tessun::formatValue(rec->hc_l39_angle)}, ", ");
    char points[512];
    // Nine coordinates, three points of three each, printed with %f into a 512-byte buffer.
    std::snprintf(points, sizeof points, "{ Point(%f, %f, %f), Point(%f, %f, %f), Point(%f, %f, %f) }", h41[0],
                  h41[1], h41[2], l38[0], l38[1], l38[2], l39[0], l39[1], l39[2]);
    d.clearancePoint = points;
    double value7[7] = {value4[0], value4[1], value4[2], value4[3], value3[0], value3[1], value3[2]};
    std::vector<std::string> values;
    for (double v : value7) values.push_back(tessun::formatValue(v));
    d.clearanceValue = tessun::ruleList(values, ", ");
  }
  // The entity ranges 0–13, 14–20 and 21–23 match the 24 display entities set up in
  // init_parameters.
  if (d.eye) displayBlock(0, 14, false, &d.entityVisible, &d.entityColor, &d.entityLayer);
  if (d.headOrEec) displayBlock(14, 7, true, &d.headVisible, &d.headColor, &d.headLayer);
  if (d.eecDisplay) displayBlock(21, 3, false, &d.eecVisible, &d.eecColor, &d.eecLayer);
  return d;
}

// The parameters a finish writes for the data, each as "NAME=LITERAL" (an
// expression parameter with its formula): the instance as the user sees it.
std::vector<std::string> finishRows(const ZR_ELWIZ_rule_data& d) {
  // Only rows whose condition holds for d and that have a source are listed, in ZR_ELWIZ_rule_rows
  // order. The order matters because onFinish compares these lists as a whole.
  std::vector<std::string> rows;
  for (const tessun::ParamRow<ZR_ELWIZ_rule_data>& row : ZR_ELWIZ_rule_rows())
    if (row.writtenFor(d) && row.source)
      rows.push_back(std::string(row.name) + "=" + tessun::ruleLiteral(row.literal, row.source(d)));
  return rows;
}

// What the running edit opened on: the parameters its finish would have
// written then (none known outside an edit, and for an instance of an
// older form, which a finish writes again in the current one), and what
// the instance holds where it follows an H-point design.
struct OpenedRows {
  // When known is false, the finish compares nothing and always writes.
  bool known = false;
  std::vector<std::string> rows;
  std::map<std::string, std::string> design;
};
// A single record kept for the whole library, shared by every run.
OpenedRows& openedRows() {
  static OpenedRows opened;
  return opened;
}
void forgetOpenedRows() { openedRows() = OpenedRows(); }
// Hands forgetOpenedRows to the library-state reset.
const tessun::LibraryStateReset openedRowsReset(forgetOpenedRows);

}  // namespace

void ZR_ELWIZ_rule_decide(ZR_ELWIZ_rule_data* d) {
  // These flags are derived only from the page flags and the choices. For example, an adjustable
  // seat with EEC gives hipX, heelZ and travel true and hipZ false. EEC only gives backAngleFirst
  // and page true and travel false.
  d->backAngleFirst = d->eecOnly || d->classA || d->classB;
  d->travel = d->classA || d->classB || d->adjustable || d->fixed;
  d->page = d->backAngleFirst || d->travel;
  // The fixed page's back angle is written after the seat rows, and only for seat position 1.
  d->fixedBackAngle = d->fixed && d->seatPosition == 1;
  d->hipX = d->backAngleFirst || d->fixed || (d->adjustable && d->eec);
  d->hipZ = d->backAngleFirst || d->fixed;
  d->heelZ = d->classB || d->adjustable;
  d->eyeOrHead = d->eye || d->head;
  d->standard2 = d->eyeOrHead && d->standard == 2;
  // Both the head contour block and the EEC block need eye or head. EEC only reaches eecDisplay
  // through eecOnly instead.
  d->headOrEec = d->eyeOrHead && (d->head || d->eec);
  d->eecDisplay = d->eecOnly || d->headOrEec;
}

// Back_Angle, Seat_Position and Options each appear twice, under conditions that exclude each
// other. A row's place in the order therefore follows the page type: backAngleFirst comes before
// the travel rows and fixedBackAngle after them.
const std::vector<tessun::ParamRow<ZR_ELWIZ_rule_data>>& ZR_ELWIZ_rule_rows() {
  using D = ZR_ELWIZ_rule_data;
  using L = tessun::Literal;
  using R = tessun::ParamRow<D>;
  // Every length expression uses the same length unit. The back angle uses the angle unit.
  constexpr int kLength = EXP_UNIT_LENGTH;
  static const std::vector<R> rows = {
      {"Algorithm_version", L::kInteger, &D::algorithmVersion},
      {"Options", L::kText, &D::options, &D::eecOnly},
      R::expression("Back_Angle_exp_v1", &D::backAngle, EXP_UNIT_ANGLE, kErrBackAngle, &D::backAngleFirst),
      {"Seat_Track_Travel", L::kText, &D::travelCode, &D::travel},
      {"Seat_Track_Travel_EEC", L::kInteger, &D::eecTravel, &D::page},
      R::expression("Back_Angle_exp_v1", &D::backAngle, EXP_UNIT_ANGLE, kErrBackAngle, &D::fixedBackAngle),
      {"Seat_Position", L::kInteger, &D::seatPosition, &D::fixed},
      R::expression("PRP_X_exp_v1", &D::prpX, kLength, kErrPrpX, &D::adjustable),
      R::expression("Hip_Point_X_exp_v1", &D::hipPointX, kLength, kErrHipX, &D::hipX),
      R::expression("Hip_Point_Y_exp_v1", &D::hipPointY, kLength, kErrHipY, &D::page),
      R::expression("Hip_Point_Z_exp_v1", &D::hipPointZ, kLength, kErrHipZ, &D::hipZ),
      {"Left_Side", L::kFlagTitle, &D::left, &D::page},
      {"Male_Female_Ratio", L::kInteger, &D::ratio, &D::classB},
      R::expression("Heel_Point_X_exp_v1", &D::heelPointX, kLength, kErrHeelX, &D::classB),
      R::expression("Heel_Point_Z_exp_v1", &D::heelPointZ, kLength, kErrHeelZ, &D::heelZ),
      R::expression("Chair_Height_exp_v1", &D::chairHeight, kLength, kErrChairHeight, &D::adjustable),
      R::expression("PRP_SWC_Length_exp_v1", &D::prpSwc, kLength, kErrPrpSwc, &D::adjustable),
      {"Transmission_Type", L::kInteger, &D::transmission, &D::adjustable},
      {"Seat_Position", L::kInteger, &D::seatPosition, &D::adjustable},
      {"Standard", L::kInteger, &D::standard, &D::eyeOrHead},
      {"Options", L::kText, &D::options, &D::eyeOrHead},
      {"Vehicle_Class", L::kInteger, &D::vehicleClass, &D::eyeOrHead},
      {"Unit", L::kInteger, &D::unit, &D::eyeOrHead},
      {"Population_Percentile", L::kInteger, &D::percentile, &D::eyeOrHead},
      {"Headp_Percentile", L::kInteger, &D::headPercentile, &D::eyeOrHead},
      {"Use_Lean", L::kFlagTitle, &D::lean, &D::standard2},
      {"Shoulder_Room", L::kText, &D::shoulderRoom, &D::standard2},
      {"Steering_Center_Y", L::kText, &D::steeringCentreY, &D::standard2},
      {"Use_Head_Movement", L::kFlagTitle, &D::headMovement, &D::standard2},
      {"Head_Movement_Dir", L::kInteger, &D::headMovementDirection, &D::standard2},
      {"Angle", L::kText, &D::angle, &D::standard2},
      {"Distance", L::kText, &D::distance, &D::standard2},
      {"Clearance_Onoff", L::kText, &D::clearanceOnOff, &D::head},
      {"Clearance_Position", L::kText, &D::clearancePosition, &D::head},
      {"Clearance_Direction", L::kText, &D::clearanceDirection, &D::head},
      {"Clearance_Point", L::kText, &D::clearancePoint, &D::head},
      {"Clearance_value", L::kText, &D::clearanceValue, &D::head},
      {"entity_visible", L::kText, &D::entityVisible, &D::eye},
      {"entity_color", L::kText, &D::entityColor, &D::eye},
      {"entity_layer", L::kText, &D::entityLayer, &D::eye},
      {"headp_visible", L::kText, &D::headVisible, &D::headOrEec},
      {"headp_color", L::kText, &D::headColor, &D::headOrEec},
      {"headp_layer", L::kText, &D::headLayer, &D::headOrEec},
      {"eec_visible", L::kText, &D::eecVisible, &D::eecDisplay},
      {"eec_color", L::kText, &D::eecColor, &D::eecDisplay},
      {"eec_layer", L::kText, &D::eecLayer, &D::eecDisplay},
  };
  // Built once at first use and then shared. finishRows, writeRows, rowNames and keepUnwrittenRows
  // all walk this same order.
  return rows;
}

void ZR_ELWIZ_app::rememberOpenedRows() {
  // The last run's record is cleared first, so a create, or an edit with no rule name, keeps
  // nothing.
  forgetOpenedRows();
  char ruleName[133] = "";
  if (isEdit()) askRuleName(ruleName);
  if (ruleName[0] == '\0') return;
  // An instance whose algorithm version differs from the current default stays unknown, so its
  // finish always writes it again in the current form.
  if (ZR_ELWIZ_instance_rule_data(ruleName).algorithmVersion != ZR_ELWIZ_rule_data().algorithmVersion) return;
  // The snapshot reads the pages as they are now. The steps must already hold the instance's
  // values when this is called.
  openedRows().rows = finishRows(finishData(this));
  openedRows().known = true;
}

void ZR_ELWIZ_app::rememberFollowedDesign(const ZR_ELWIZ_followed_design_s& followed) {
  // Replaces any earlier design map. It is cleared again only by forgetOpenedRows.
  openedRows().design = followed.held;
}

// True only in an edit whose instance held at least one design value.
bool ZR_ELWIZ_app::followsDesign() { return isEdit() && !openedRows().design.empty(); }

std::string ZR_ELWIZ_app::openingValue(const char* row, const std::string& otherwise) {
  if (!followsDesign()) return otherwise;
  // A row the map doesn't hold falls back to `otherwise`, as it does outside a design-following
  // edit.
  const auto held = openedRows().design.find(row);
  return held == openedRows().design.end() ? otherwise : held->second;
}

int ZR_ELWIZ_app::openingValue(const char* row, int otherwise) {
  // A held whole number is kept as the literal the instance holds.
  const std::string text = openingValue(row, std::string());
  // An empty result gives `otherwise`. Text such as "3" gives 3, and text that is not a number
  // gives atoi's 0.
  return text.empty() ? otherwise : std::atoi(text.c_str());
}

void ZR_ELWIZ_app::onFinish() {
  bool nonAssociate = false;
  int createType = 0;
  char copyFeature[133] = "", copyInstance[133] = "";
  askWelcomeGroup()->askNonAssociate(&nonAssociate);
  // The copy source is read only for create type 0 in a non-associative run.
  if (nonAssociate) {
    askWelcomeGroup()->askCreateType(&createType);
    if (createType == 0) askWelcomeGroup()->askEyellipse(copyFeature, copyInstance);
  }
  char ruleName[133] = "";
  // Outside an edit the rule name stays empty.
  if (isEdit()) askRuleName(ruleName);
  auto write = [&](tessun::FinishWrite& run) {
    const std::string& instance = run.instance();
    // Copying fills the pages from the chosen instance inside the write, so finishData reads the
    // copy's values.
    if (nonAssociate && createType == 0) initialize_ui_data(copyInstance);

    ZR_ELWIZ_rule_data d = finishData(this);
    // An edit in which the user changed nothing leaves the instance as it
    // is, whatever wrote it (the associated eyellipse of an H-point design
    // holds fewer parameters than this wizard writes).
    if (isEdit() && !nonAssociate && openedRows().known && finishRows(d) == openedRows().rows) return;
    tessun::ParameterList list;
    tessun::writeRows(ZR_ELWIZ_rule_rows(), d, &list, instance);
    // An edit keeps what the instance holds beyond its own write: the links
    // and values another tool wrote stay as they are. An instance that
    // follows an H-point design (the design's associated eyellipse links
    // its back angle, SgRP and heel point to the design and holds its
    // male/female ratio, which the pages of its standard do not show) keeps
    // them whatever the edit changes. Any other instance keeps them while
    // the edit writes what its own settings write; an edit that changes
    // its standard, class, seat or options writes its own parameters only,
    // and what the old ones named goes.
    if (isEdit()) {
      // What the instance holds is read before the new write replaces it.
      const ZR_ELWIZ_rule_data held = ZR_ELWIZ_instance_rule_data(instance);
      // Earlier rows are kept when the instance follows a design, or when the old and new data
      // would write the same set of row names. For example, an edit that only changes a value
      // keeps them, while one that switches from class A to class B does not.
      if (followsDesign() ||
          tessun::rowNames(ZR_ELWIZ_rule_rows(), held) == tessun::rowNames(ZR_ELWIZ_rule_rows(), d)) {
        const int version = held.algorithmVersion;
        tessun::keepUnwrittenRows(
            ZR_ELWIZ_rule_rows(), d, instance,
            [&instance, version](const char* row) {
              // Builds the path to a kept row's expression from the instance and the name the held
              // algorithm version gives that row.
              return "root:" + instance + ":" + ZR_ELWIZ_expression_name(row, version) + ":";
            },
            tessun::ruleParameterFound, &list);
      }
    }
    // A non-zero code from creating the %kz_zr_eyellipse child rule, or from any update below, is
    // raised and ends the write.
    if (int rc = list.createChildRule(CONTEXT_ask_work_part(), "root:", instance, "%kz_zr_eyellipse")) ERROR_raise(rc);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);

    if (nonAssociate) {
      int count = 0;
      char** expressions = nullptr;
      // The instance's expressions and its tag are looked up before the conversion, because the
      // conversion deletes the instance.
      if (int rc = ZR_ask_expressions_of_rl_feature(instance.c_str(), &count, &expressions)) ERROR_raise(rc);
      tag_t instanceTag = NULL_TAG;
      if (int rc = KBL_ask_tag_from_name(("root:" + instance + ":").c_str(), &instanceTag)) ERROR_raise(rc);
      // The new instance's expressions are the ones to remove once the
      // instance is gone.
      run.replaceUsed(count, expressions);
      tag_t group = NULL_TAG;
      // The geometry goes into the "eye_head" group under kz_base_part.
      int rc = ZR_ELWIZ_make_non_associative("root:", "kz_base_part", instance.c_str(), "eye_head", &group);
      if (rc) ERROR_raise(rc);
      // The instance went with its geometry's copy: "not an object" is the
      // answer for it, any other code a failure.
      constexpr int kNotAnObject = 630001;
      // A tag found earlier is logged for deletion. The kNotAnObject answer is accepted because
      // the conversion already removed the instance.
      if (instanceTag) {
        const int logged = UPDATE_log_entity_to_delete(instanceTag);
        if (logged != 0 && logged != kNotAnObject) ERROR_raise(logged);
      }
      if (int update = UPDATE_do_update()) ERROR_raise(update);
    }
    // Unused expressions are removed after any conversion, and then the part is updated once more.
    run.removeUnused();
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
  };
  // Codes of the expression parameters take the wizard to their step.
  auto errorStep = [this](int code) {
    // Codes outside the range are left to runFinish. A code inside it jumps to its step and counts
    // as handled.
    if (code < kFirstFinishCode || code > kFirstFinishCode + kFinishCodeSpan) return false;
    gotoErrorStep(code);
    return true;
  };
  // ruleName is empty for a create, so runFinish receives no rule name to edit.
  tessun::runFinish(this, kFinish, ruleName, write, errorStep);
}

void ZR_ELWIZ_app::gotoErrorStep(int code) {
  Choices c = readChoices(this);
  bool hip = code == kErrHipX || code == kErrHipY || code == kErrHipZ;
  bool hipOrBack = hip || code == kErrBackAngle;
  int target = -1;
  // The branch order follows finishData, except that EEC only also needs the EEC option to be set
  // here.
  if (!c.eye() && !c.head() && c.eec()) {
    if (hipOrBack) target = ZR_ELWIZ_CLASS_B1_STEP;
  } else if (c.standard != 0 && c.vehicleClass == 0) {
    if (hipOrBack) target = ZR_ELWIZ_CLASS_A_STEP;
  } else if (c.vehicleClass == 1) {
    // For class B, heel codes go to B2 and hip or back-angle codes go to B1.
    if (code == kErrHeelX || code == kErrHeelZ) target = ZR_ELWIZ_CLASS_B2_STEP;
    else if (hipOrBack) target = ZR_ELWIZ_CLASS_B1_STEP;
  } else if (c.standard == 0 && c.vehicleClass == 0) {
    // For SEP2002, the back angle always goes to page 1. For example, travel code 2 with kErrHipY
    // goes to the fixed page, while the same code on any other travel code goes to the adjustable
    // page.
    bool fixed = ZR_ELWIZ_ask_2002_travel_code(this) == kFixedSeatCode;
    if (code == kErrBackAngle) target = ZR_ELWIZ_2002_STEP;
    else if (fixed && hip) target = ZR_ELWIZ_2002_FS_STEP;
    else if (!fixed && (code == kErrPrpX || code == kErrHeelZ || code == kErrHipX || code == kErrHipY ||
                        code == kErrChairHeight || code == kErrPrpSwc))
      target = ZR_ELWIZ_2002_AS_STEP;
  }
  // A code with no page for the current choices leaves the current step as it is.
  if (target >= 0) setCurrentStepAt(ZR_ELWIZ_PARAMETER_GROUP, target);
}

}  // namespace Corvane
