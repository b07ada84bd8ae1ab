// The mirror certification wizard's step expressions: one named expression
// per step after the welcome, made under the run's rule name when the step
// is done and gone when the run ends, so that the navigator finds the done
// steps; the reset of the later steps when the location or standard
// changes; and a group's navigator children built from them.
#include <cstring>

#include "host/error.h"
#include "host/memory.h"
#include "host/stepexp.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

struct Expression {
  const char* name;
  int group;
  int step;
};

const Expression kExpressions[ZR_MCWIZ_EXP_COUNT] = {
    {"mc_Locstan", ZR_MCWIZ_LOCSTAN_GROUP, 0},
    {"mc_Eyellipse", ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP},
    {"mc_EyePointDist", ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYEDIST_STEP},
    {"mc_Hippoint", ZR_MCWIZ_SGRP_GROUP, 0},
    {"mc_MirrorSheet", ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_MIRROR_SHEET_STEP},
    {"mc_Pivot", ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_PIVOT_STEP},
    {"mc_Prime", ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_PRIME_STEP},
    {"mc_Driverm", ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_DRIVERM_STEP},
    {"mc_Bezel", ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_BEZEL_STEP},
    {"mc_Groundwide", ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_GROUNDWIDE_STEP},
    {"mc_Wheelp", ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_WHEELP_STEP},
    {"mc_Groundp", ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_GROUNDP_STEP},
    {"mc_Backlite", ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_BACKLITE_STEP},
    {"mc_Condev", ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_CONDEV_STEP},
    {"mc_Loading", ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_LOADING_STEP},
    {"mc_Designref", ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_DESIGNREF_STEP},
    {"mc_Frontload", ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_FRONTLOAD_STEP},
    {"mc_Rearload", ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_REARLOAD_STEP},
    {"mc_Emrestrict", ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_EMRESTRICT_STEP},
    {"mc_Mtrestrict", ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_MTRESTRICT_STEP},
    {"mc_Output", ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_OUTPUT_STEP},
    {"mc_report", ZR_MCWIZ_OUTPUT_GROUP, ZR_MCWIZ_REPORT_STEP},
};

bool inRange(int expression) { return expression >= 0 && expression < ZR_MCWIZ_EXP_COUNT; }

// The selections a step keeps in its group go with the step: the objects
// and the smart collector that may stand for them, which the rule writer
// would otherwise write in place of the emptied list.
void clearSelections(ZR_MCWIZ_app* app, int expression) {
  auto* vehicle = static_cast<ZR_MCWIZ_vpd_group*>(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP));
  switch (expression) {
    case ZR_MCWIZ_EXP_MIRRORSHEET:
      app->askMirrorGroup()->setMirrorSheet(NULL_TAG);
      break;
    case ZR_MCWIZ_EXP_DRIVERM:
      app->askMirrorGroup()->setDriverMirror(NULL_TAG);
      break;
    case ZR_MCWIZ_EXP_BEZEL:
      app->askMirrorGroup()->setBezelCurves(0, nullptr);
      app->askMirrorGroup()->setBezelSection(NULL_TAG);
      break;
    case ZR_MCWIZ_EXP_BACKLITE:
      vehicle->setBackliteSheet(0, nullptr);
      vehicle->setBackliteCollector(NULL_TAG);
      break;
    case ZR_MCWIZ_EXP_EMRESTRICT:
      app->askOptionsGroup()->setEMRestrictions(0, nullptr);
      app->askOptionsGroup()->setEMCollector(NULL_TAG);
      break;
    case ZR_MCWIZ_EXP_MTRESTRICT:
      app->askOptionsGroup()->setMTRestrictions(0, nullptr);
      app->askOptionsGroup()->setMTCollector(NULL_TAG);
      break;
    default:
      break;
  }
}

}  // namespace

const char* ZR_MCWIZ_step_exp_name(int expression) {
  return inRange(expression) ? kExpressions[expression].name : nullptr;
}

void ZR_MCWIZ_step_exp_step(int expression, int* group, int* step) {
  *group = inRange(expression) ? kExpressions[expression].group : -1;
  *step = inRange(expression) ? kExpressions[expression].step : -1;
}

void ZR_MCWIZ_create_step_exp(ZR_MCWIZ_app* app, int expression) {
  char rule[ZR_MCWIZ_TEXT_SIZE];
  app->askRuleName(rule);
  tag_t tag = NULL_TAG;
  if (int rc = ZR_create_step_exp(rule, ZR_MCWIZ_step_exp_name(expression), true, &tag)) ERROR_raise(rc);
}

tag_t ZR_MCWIZ_ask_step_exp(ZR_MCWIZ_app* app, int expression) {
  char rule[ZR_MCWIZ_TEXT_SIZE];
  app->askRuleName(rule);
  tag_t tag = NULL_TAG;
  if (!ZR_ask_step_exp_exist(rule, ZR_MCWIZ_step_exp_name(expression), &tag)) return NULL_TAG;
  return tag;
}

void ZR_MCWIZ_delete_step_exps(ZR_MCWIZ_app* app) {
  char rule[ZR_MCWIZ_TEXT_SIZE];
  app->askRuleName(rule);
  // Every expression is tried, so that one that cannot go leaves no other
  // behind; the first failure is the answer.
  int failure = 0;
  for (const Expression& e : kExpressions) {
    const int rc = ZR_delete_step_exp(rule, e.name);
    if (rc != 0 && failure == 0) failure = rc;
  }
  if (failure != 0) ERROR_raise(failure);
}

void ZR_MCWIZ_reset_later_steps(ZR_MCWIZ_app* app) {
  char rule[ZR_MCWIZ_TEXT_SIZE];
  app->askRuleName(rule);
  for (int e = ZR_MCWIZ_EXP_EYELLIPSE; e < ZR_MCWIZ_EXP_COUNT; ++e) {
    tag_t tag = NULL_TAG;
    if (!ZR_ask_step_exp_exist(rule, kExpressions[e].name, &tag)) continue;
    if (int rc = ZR_delete_step_exp(rule, kExpressions[e].name)) ERROR_raise(rc);
    ZR_WIZ_design_step* step = app->askStep(kExpressions[e].group, kExpressions[e].step);
    step->setStatus(false);
    step->setResult(false);
    clearSelections(app, e);
  }
}

void ZR_MCWIZ_step_exp_children(ZR_MCWIZ_app* app, const int* expressions, int count, int* childCount,
                                tag_t** objects, int** steps) {
  *childCount = 0;
  *objects = nullptr;
  if (steps) *steps = nullptr;
  if (count <= 0) return;
  tag_t found[ZR_MCWIZ_EXP_COUNT];
  int foundSteps[ZR_MCWIZ_EXP_COUNT];
  int n = 0;
  for (int i = 0; i < count && n < ZR_MCWIZ_EXP_COUNT; ++i) {
    if (!inRange(expressions[i])) continue;
    const tag_t tag = ZR_MCWIZ_ask_step_exp(app, expressions[i]);
    // A step not done yet has no expression: it has no child node either.
    if (tag == NULL_TAG) continue;
    found[n] = tag;
    foundSteps[n] = kExpressions[expressions[i]].step;
    ++n;
  }
  if (n == 0) return;
  // Both arrays or neither: a second allocation that fails frees the first.
  auto* madeObjects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(n)));
  std::memcpy(madeObjects, found, sizeof(tag_t) * static_cast<std::size_t>(n));
  if (steps) {
    try {
      *steps = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<std::size_t>(n)));
    } catch (...) {
      SM_free(madeObjects);
      throw;
    }
    std::memcpy(*steps, foundSteps, sizeof(int) * static_cast<std::size_t>(n));
  }
  *objects = madeObjects;
  *childCount = n;
}

int ZR_MCWIZ_step_exp_child_step(Corvane::ZR_MCWIZ_app* app, const int* expressions, int count, unsigned int index) {
  int children = 0;
  tag_t* objects = nullptr;
  int* steps = nullptr;
  ZR_MCWIZ_step_exp_children(app, expressions, count, &children, &objects, &steps);
  const int step = index < static_cast<unsigned int>(children) ? steps[index] : -1;
  SM_free(objects);
  SM_free(steps);
  return step;
}

char* ZR_MCWIZ_node_text(const char* text) {
  char* out = static_cast<char*>(SM_alloc(Corvane::ZR_MCWIZ_TEXT_SIZE));
  std::memset(out, 0, Corvane::ZR_MCWIZ_TEXT_SIZE);
  std::strncpy(out, text ? text : "", Corvane::ZR_MCWIZ_TEXT_SIZE - 1);
  return out;
}
