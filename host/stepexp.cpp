// Host step expressions.
#include "host/stepexp.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/modelindex.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"

namespace {
std::string nameOf(const char* ruleName, const char* key) {
  return std::string(ruleName ? ruleName : "") + ":" + (key ? key : "");
}
}  // namespace

bool ZR_ask_step_exp_exist(const char* ruleName, const char* key, tag_t* tag) {
  if (tag) *tag = NULL_TAG;
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return false;
  const tag_t found = host::lowestNamedObject(*p, host::kTypeStepExpression, nameOf(ruleName, key));
  if (tag) *tag = found;
  return found != NULL_TAG;
}

int ZR_create_step_exp(const char* ruleName, const char* key, bool flag, tag_t* tag) {
  if (tag) *tag = NULL_TAG;
  if (int rc = host::fault("ZR_create_step_exp", true)) return rc;
  tag_t existing = NULL_TAG;
  if (ZR_ask_step_exp_exist(ruleName, key, &existing)) {
    if (tag) *tag = existing;
    return 0;
  }
  host::Entity e;
  e.type = host::kTypeStepExpression;
  e.name = nameOf(ruleName, key);
  e.data = {flag ? 1.0 : 0.0};
  tag_t made = host::addObject(host::session().model.workPart, e);
  if (tag) *tag = made;
  return 0;
}

int ZR_delete_step_exp(const char* ruleName, const char* key) {
  if (int rc = host::fault("ZR_delete_step_exp", true)) return rc;
  tag_t existing = NULL_TAG;
  if (ZR_ask_step_exp_exist(ruleName, key, &existing)) host::removeObject(existing);
  return 0;
}

int ZR_edit_step_exp(const char* ruleName, const char* key, const char* text) {
  if (int rc = host::fault("ZR_edit_step_exp", true)) return rc;
  tag_t existing = NULL_TAG;
  if (!ZR_ask_step_exp_exist(ruleName, key, &existing)) return 1050001;
  const char* start = text ? text : "";
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return 1050000;
  host::Entity* e = host::findObject(existing);
  if (!e) return 1050001;
  host::journalObject(e->part, existing);
  e->data = {value};
  return 0;
}

bool ZR_ask_step_exp_value(const char* ruleName, const char* key, double* value) {
  if (value) *value = 0.0;
  tag_t existing = NULL_TAG;
  if (!ZR_ask_step_exp_exist(ruleName, key, &existing)) return false;
  const host::Entity* e = host::findObject(existing);
  if (value && e && !e->data.empty()) *value = e->data[0];
  return true;
}
