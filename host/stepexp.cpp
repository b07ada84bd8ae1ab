// Host step expressions.
#include "host/stepexp.h"

#include <string>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/modelindex.h"
#include "host/internal/session.h"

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

int ZR_create_step_exp(const char* ruleName, const char* key, bool, tag_t* tag) {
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
