// The seat-belt anchorage application: its registration and stored rule
// name, the wizard loop, Next and Back by the chosen standard, the check
// before finish, the quit that drops the step markers and the finish that
// writes the %kz_zr_seat_belt_anchorage_zones rule instance.
#include "occupant_checks/zr_sbawiz_app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"
#include "occupant_checks/zr_sbawiz_rule.h"

// Which option parts the standard needs: 0 gives adult only, 1 child only, 2 both, and any other
// value, such as -1, neither.
void ZR_SBAWIZ_rule_decide(ZR_SBAWIZ_rule_data* d) {
  d->adult = d->standard == 0 || d->standard == 2;
  d->child = d->standard == 1 || d->standard == 2;
}

// The expression parameters carry the library's code for an expression
// that cannot be made.
const std::vector<tessun::ParamRow<ZR_SBAWIZ_rule_data>>& ZR_SBAWIZ_rule_rows() {
  using D = ZR_SBAWIZ_rule_data;
  using L = tessun::Literal;
  using Row = tessun::ParamRow<D>;
  // Built once, so every call returns the same table; the option rows carry the adult or child
  // flag set by ZR_SBAWIZ_rule_decide next to their member.
  static const std::vector<Row> rows = {
      {"Algorithm_version", L::kInteger, &D::algorithmVersion},
      {"standard", L::kInteger, &D::standard},
      {"anchorage_location", L::kInteger, &D::anchorageLocation, &D::adult},
      {"belt_routing_type", L::kInteger, &D::beltRoutingType, &D::adult},
      {"seat_type", L::kInteger, &D::seatType, &D::adult},
      {"seat_position", L::kInteger, &D::seatPosition, &D::child},
      Row::expression("L31_exp_v1", &D::l31, EXP_UNIT_LENGTH, 3772106),
      Row::expression("W20_exp_v1", &D::w20, EXP_UNIT_LENGTH, 3772107),
      Row::expression("H70_exp_v1", &D::h70, EXP_UNIT_LENGTH, 3772108),
      Row::expression("A40_exp_v1", &D::a40, EXP_UNIT_ANGLE, 3772123),
      Row::expression("FLOOR_exp_v1", &D::floor, EXP_UNIT_LENGTH, 3772132),
  };
  return rows;
}

namespace Corvane {

ZR_DEFINE_CLASS(ZR_SBAWIZ_app, ZR_WIZ_app, 0x07, "Corvane::ZR_WIZ_app", "Corvane::ZR_SBAWIZ")

namespace {
const tessun::ClassRegistrar<ZR_SBAWIZ_app> sbaAppRegistrar;

// The finish writes inside its own visible mark, which stays after a
// written finish; a mark that cannot be set stops the finish.
const tessun::FinishPolicy kSbaFinish = {"zr_sbawiz_app_definitions", "Create Seat Belt Anchorage", "sba", true, false,
                                      false};

// Scans the rule rows for an expression row with this code; for example 3772108, the H70 row,
// gives true, while any code not in the table gives false.
bool isExpressionCode(int code) {
  for (const tessun::ParamRow<ZR_SBAWIZ_rule_data>& row : ZR_SBAWIZ_rule_rows())
    if (row.literal == tessun::Literal::kExpression && row.code == code) return true;
  return false;
}

// No null checks: the group and step must exist at these indexes, and the typed accessors below
// cast the result to the class built there.
ZR_WIZ_design_step* stepAt(WIZARD_app* app, int group, int step) {
  return static_cast<ZR_WIZ_design_step*>(app->getGroupAtIndex(group)->getStepAtIndex(step));
}

}  // namespace

ZR_SBAWIZ_app* ZR_SBAWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObject<ZR_SBAWIZ_app>(ZR_SBAWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

ZR_SBAWIZ_welcome_step* ZR_SBAWIZ_app::askWelcomeStep() {
  return static_cast<ZR_SBAWIZ_welcome_step*>(stepAt(this, ZR_SBAWIZ_WELCOME_GROUP, 0));
}
ZR_SBAWIZ_gen_opt_step* ZR_SBAWIZ_app::askGeneralOptionsStep() {
  return static_cast<ZR_SBAWIZ_gen_opt_step*>(stepAt(this, ZR_SBAWIZ_OPTIONS_GROUP, 0));
}
ZR_SBAWIZ_chi_opt_step* ZR_SBAWIZ_app::askChildOptionsStep() {
  return static_cast<ZR_SBAWIZ_chi_opt_step*>(stepAt(this, ZR_SBAWIZ_OPTIONS_GROUP, 1));
}
ZR_SBAWIZ_parameters_step* ZR_SBAWIZ_app::askParametersStep() {
  return static_cast<ZR_SBAWIZ_parameters_step*>(stepAt(this, ZR_SBAWIZ_PARAMETERS_GROUP, 0));
}

int ZR_SBAWIZ_app::askStandard() {
  int standard = -1;
  // Read from the welcome step on each call, so Next, Back and the finish follow a standard
  // changed on a revisit.
  askWelcomeStep()->askStandard(&standard);
  return standard;
}

int ZR_SBAWIZ_app::doWizard() {
  // The undo button stays locked while the wizard runs.
  static const LoopPolicy kLoop = {false, 0, 0, 0, 0, true, true};
  LoopHooks hooks;
  // Applies the current group if it is ready, so its latest input counts, then allows the finish
  // only when every step the standard needs passes its check.
  hooks.readyToFinish = [this](WIZARD_step* step) {
    WIZARD_step_group* group = step->askGroup();
    if (group->askReadyForApply()) group->apply();
    return checkStepsBeforeFinish() == 0;
  };
  return runStepLoop(kLoop, hooks);
}

void ZR_SBAWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  // A step whose result is false keeps the wizard where it is.
  if (!step->askResult()) return;
  const int standard = askStandard();
  const int g = group->askGroupNumber(), s = step->askIndex();
  // With standard 2 the path is welcome, general options, child options, parameters; standard 0
  // skips child options, and 1 or any other value skips general options. Next on the parameters
  // step moves nowhere.
  if (g == ZR_SBAWIZ_WELCOME_GROUP)
    setCurrentStepAt(ZR_SBAWIZ_OPTIONS_GROUP, standard == 0 || standard == 2 ? 0 : 1);
  else if (g == ZR_SBAWIZ_OPTIONS_GROUP && s == 0 && standard == 2)
    setCurrentStepAt(ZR_SBAWIZ_OPTIONS_GROUP, 1);
  else if (g == ZR_SBAWIZ_OPTIONS_GROUP)
    setCurrentStepAt(ZR_SBAWIZ_PARAMETERS_GROUP, 0);
}

void ZR_SBAWIZ_app::onBack() {
  WIZARD_step* step = getCurrentStep();
  const int g = step->askGroup()->askGroupNumber(), s = step->askIndex();
  const int standard = askStandard();
  // Back mirrors Next: child options under standard 2 return to general options, and parameters
  // return to general options only for standard 0, else to child options.
  if (g == ZR_SBAWIZ_OPTIONS_GROUP && (s == 0 || standard == 1))
    setCurrentStepAt(ZR_SBAWIZ_WELCOME_GROUP, 0);
  else if (g == ZR_SBAWIZ_OPTIONS_GROUP)
    setCurrentStepAt(ZR_SBAWIZ_OPTIONS_GROUP, 0);
  else if (g == ZR_SBAWIZ_PARAMETERS_GROUP)
    setCurrentStepAt(ZR_SBAWIZ_OPTIONS_GROUP, standard == 0 ? 0 : 1);
}

// The save flag is ignored; both markers are deleted either way.
void ZR_SBAWIZ_app::onQuit(bool) {
  ZR_SBAWIZ_delete_marker(this, ZR_SBAWIZ_GENERAL_MARKER);
  ZR_SBAWIZ_delete_marker(this, ZR_SBAWIZ_CHILD_MARKER);
  mtClearStatusArea();
}

int ZR_SBAWIZ_app::checkStepsBeforeFinish() {
  const int standard = askStandard();
  struct Check {
    int group, step;
    bool needed;
  };
  // Fixed order welcome, general options, child options, parameters; the needed flags match
  // ZR_SBAWIZ_rule_decide, so the check covers what the finish will read.
  const Check checks[] = {{ZR_SBAWIZ_WELCOME_GROUP, 0, true},
                          {ZR_SBAWIZ_OPTIONS_GROUP, 0, standard == 0 || standard == 2},
                          {ZR_SBAWIZ_OPTIONS_GROUP, 1, standard == 1 || standard == 2},
                          {ZR_SBAWIZ_PARAMETERS_GROUP, 0, true}};
  for (const Check& c : checks) {
    if (!c.needed) continue;
    bool valid = true;
    // Maps (group, step) to 0, 2, 3 or 4; 4, the parameters step, falls to the default.
    switch (c.group * 2 + c.step) {
      case 0: valid = askWelcomeStep()->CheckInput(); break;
      case 2: valid = askGeneralOptionsStep()->CheckInput(); break;
      case 3: valid = askChildOptionsStep()->CheckInput(); break;
      default: valid = askParametersStep()->CheckInput(); break;
    }
    if (valid) continue;
    // The failing step gets a false result, which onNext checks before moving on.
    stepAt(this, c.group, c.step)->setResult(false);
    setCurrentStepAt(c.group, c.step);
    return -1;
  }
  return 0;
}

void ZR_SBAWIZ_app::onFinish() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  step->askGroup()->apply();
  // A current step whose status stays false after the apply sends the user to the parameters step
  // and writes nothing.
  if (!step->askStatus()) {
    setCurrentStepAt(ZR_SBAWIZ_PARAMETERS_GROUP, 0);
    return;
  }
  // Stays empty when creating; in an edit it holds the stored rule name for runFinish.
  char ruleName[ZR_SBAWIZ_TEXT_SIZE] = "";
  if (isEdit()) askRuleName(ruleName);
  auto write = [this](tessun::FinishWrite& run) {
    const std::string& instance = run.instance();
    ZR_SBAWIZ_rule_data d;
    d.algorithmVersion = 1;
    d.standard = askStandard();
    ZR_SBAWIZ_rule_decide(&d);
    // Only the parts the standard needs are read; the others are left as the rule data was built.
    if (d.adult) askGeneralOptionsStep()->askGeneralOptions(&d.anchorageLocation, &d.beltRoutingType, &d.seatType);
    if (d.child) askChildOptionsStep()->askChildOptions(&d.seatPosition);
    ZR_SBAWIZ_parameters_step* parameters = askParametersStep();
    // Pointer order matches the parameter indexes 0 to 4: L31, W20, H70, A40, floor.
    std::string* texts[ZR_SBAWIZ_parameters_step::kParamCount] = {&d.l31, &d.w20, &d.h70, &d.a40, &d.floor};
    for (int i = 0; i < ZR_SBAWIZ_parameters_step::kParamCount; ++i) {
      char text[ZR_SBAWIZ_TEXT_SIZE] = "";
      parameters->askParameters(i, text);
      *texts[i] = text;
    }
    tessun::ParameterList list;
    tessun::writeRows(ZR_SBAWIZ_rule_rows(), d, &list, instance);
    // A failing child rule creation or update raises, so removeUnused runs only after both
    // succeed.
    if (int rc = list.createChildRule(CONTEXT_ask_work_part(), "Root:", instance, "%kz_zr_seat_belt_anchorage_zones"))
      ERROR_raise(rc);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    run.removeUnused();
  };
  // An expression that cannot be made takes the wizard to the occupant
  // position step, where its dialog has been shown.
  auto errorStep = [this](int code) {
    if (!isExpressionCode(code)) return false;
    setCurrentStepAt(ZR_SBAWIZ_PARAMETERS_GROUP, 0);
    return true;
  };
  // Expression failures land on the parameters step through errorStep; other codes are left to
  // runFinish.
  tessun::runFinish(this, kSbaFinish, ruleName, write, errorStep);
  mtClearStatusArea();
}

}  // namespace Corvane
