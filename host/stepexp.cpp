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
// Object name "rule:key"; a null part becomes empty, so (null, "k") gives ":k".
std::string nameOf(const char* ruleName, const char* key) {
  return std::string(ruleName ? ruleName : "") + ":" + (key ? key : "");
}
}  // namespace

// Has no fault point and may be called with a null tag. Only the work part is searched; with no
// work part it reports false.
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
  // Creation is idempotent: an existing expression is returned with 0, and flag is then ignored.
  if (ZR_ask_step_exp_exist(ruleName, key, &existing)) {
    if (tag) *tag = existing;
    return 0;
  }
  host::Entity e;
  e.type = host::kTypeStepExpression;
  e.name = nameOf(ruleName, key);
  // The value is kept only where it is not the created-true 1, so that the
  // step expressions of the tools that only ask whether one exists read as
  // they always have.
  if (!flag) e.data = {0.0};
  tag_t made = host::addObject(host::session().model.workPart, e);
  if (tag) *tag = made;
  return 0;
}

int ZR_delete_step_exp(const char* ruleName, const char* key) {
  if (int rc = host::fault("ZR_delete_step_exp", true)) return rc;
  tag_t existing = NULL_TAG;
  // Deleting an absent expression does nothing and still returns 0.
  if (ZR_ask_step_exp_exist(ruleName, key, &existing)) host::removeObject(existing);
  return 0;
}

int ZR_edit_step_exp(const char* ruleName, const char* key, const char* text) {
  if (int rc = host::fault("ZR_edit_step_exp", true)) return rc;
  tag_t existing = NULL_TAG;
  if (!ZR_ask_step_exp_exist(ruleName, key, &existing)) return 1050001;
  std::string value = text ? text : "";
  // Everything from "//" on is dropped before parsing. "12.5 // mm" becomes "12.5 ", the trailing
  // blank is skipped below, and 12.5 is stored.
  const std::size_t comment = value.find("//");
  if (comment != std::string::npos) value.erase(comment);
  const char* begin = value.c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Empty text, text with no number or text with other trailing characters is rejected with no
  // change made.
  if (end == begin || !end || *end != '\0') return 1050000;
  if (!std::isfinite(number)) return 1050009;
  host::Entity* e = host::findObject(existing);
  // Journalled before the write, so the previous value is what the journal keeps.
  host::journalObject(e->part, existing);
  e->data = {number};
  return 0;
}

int ZR_ask_step_exp_value(const char* ruleName, const char* key, double* value) {
  *value = 0.0;
  if (int rc = host::fault("ZR_ask_step_exp_value", true)) return rc;
  tag_t existing = NULL_TAG;
  if (!ZR_ask_step_exp_exist(ruleName, key, &existing)) return 1050001;
  const host::Entity* e = host::viewObject(existing);
  *value = e->data.empty() ? 1.0 : e->data.front();
  return 0;
}
