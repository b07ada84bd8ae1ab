// Shared pieces of the occupant packaging wizard's groups and steps.
#include "packaging/zr_saewiz_step_util.h"

#include "foundation/zrint_util_api.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_vpack_util.h"

namespace {

// The icon depends first on whether the feature exists; only when it does not does the step's
// visited status decide between the other two icons.
void setIcon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step, bool exists) {
  group->setIcon(ZR_SAEWIZ_feature_icon(step, exists));
}

}  // namespace

// Lists every instance of the occupant class and compares each name exactly; a null ruleName is
// compared as the empty string, so it matches only an instance with an empty name.
bool ZR_SAEWIZ_occupant_exists(const char* ruleName) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEWIZ_OCCUPANT_CLASS, names.count(), names.strings()));
  for (int i = 0; i < names.size(); ++i)
    if (std::string(names.data()[i]) == (ruleName ? ruleName : "")) return true;
  return false;
}

void ZR_SAEWIZ_update_occupant_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                    const char* ruleName) {
  setIcon(group, step, ZR_SAEWIZ_occupant_exists(ruleName));
}

void ZR_SAEWIZ_update_child_icon(Corvane::WIZARD_step_group* group, Corvane::ZR_WIZ_design_step* step,
                                 const char* ruleName, const char* childClass) {
  setIcon(group, step, ZR_SAEWIZ_has_child(ruleName, childClass));
}

#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"

// Only the count of children matters here; their names are not read.
bool ZR_SAEWIZ_has_child(const char* ruleName, const char* childClass) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(ruleName, childClass, names.count(), names.strings()));
  return names.size() > 0;
}

// The loop never breaks, so a later match replaces an earlier one. Example: children A with
// Options (true, false, false) and B with (true, true, false) give B for role 1 and also B for
// role 0.
std::string ZR_SAEWIZ_ask_role_child(const char* ruleName, int role) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(ruleName, ZR_SAEWIZ_EYELLIPSE_CLASS, names.count(), names.strings()));
  std::string found;
  for (int i = 0; i < names.size(); ++i) {
    const std::string child = names.data()[i];
    int count = 0;
    bool* options = nullptr;
    // A child without an Options list leaves read false and is skipped; `role < count` skips a
    // list too short for the role.
    const bool read = tessun::ruleParameterFound(
        ZR_RL_ask_boolean_list(("root:" + child + ":Options:").c_str(), &count, &options));
    tessun::HostArray<bool> held(options);
    if (read && options && role < count && options[role]) found = child;
  }
  return found;
}

void ZR_SAEWIZ_set_bitmap_button(MT_item_s& item, const char* label, const char* bitmap) {
  tessun::setButton(item, label);
  item.bitmap = bitmap;
}

// snprintf cuts a longer text to ZR_SAEWIZ_TEXT_SIZE - 1 characters and terminates it; the caller
// owns the block and frees it with SM_free.
char* ZR_SAEWIZ_node_text(const char* text) {
  auto* out = static_cast<char*>(SM_alloc(ZR_SAEWIZ_TEXT_SIZE));
  std::snprintf(out, ZR_SAEWIZ_TEXT_SIZE, "%s", text ? text : "");
  return out;
}

const char* ZR_SAEWIZ_feature_icon(Corvane::ZR_WIZ_design_step* step, bool exists) {
  return exists ? "check_sc" : step->askStatus() ? "checkbox_unchecked_sc" : "questionmark_sc";
}

// The group's application is cast to ZR_SAEWIZ_app, so the group must belong to this wizard.
std::string ZR_SAEWIZ_group_rule_name(Corvane::WIZARD_step_group* group) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  static_cast<Corvane::ZR_SAEWIZ_app*>(group->askApp())->askRuleName(name);
  return name;
}

void ZR_SAEWIZ_copy_text(const char* stored, char* text) {
  std::snprintf(text, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : "");
}

// Stops at the first child whose element 0 is true; `count > 0` keeps an empty list from being
// indexed.
bool ZR_SAEWIZ_has_eyellipse(const char* ruleName) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(ruleName, ZR_SAEWIZ_EYELLIPSE_CLASS, names.count(), names.strings()));
  for (int i = 0; i < names.size(); ++i) {
    int count = 0;
    bool* options = nullptr;
    const std::string path = std::string("root:") + names.data()[i] + ":Options:";
    const bool read = tessun::ruleParameterFound(ZR_RL_ask_boolean_list(path.c_str(), &count, &options));
    tessun::HostArray<bool> held(options);
    if (read && options && count > 0 && options[0]) return true;
  }
  return false;
}

// A null first name also gives the empty string.
std::string ZR_SAEWIZ_first_child(const char* ruleName, const char* childClass) {
  tessun::HostStringArray names;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(ruleName, childClass, names.count(), names.strings()));
  return names.size() > 0 && names.data()[0] ? names.data()[0] : "";
}

// `value` starts at `fallback` and is returned only when the parameter is found. Example: instance
// "occ", parameter "a60_1" reads "root:occ:a60_1:".
double ZR_SAEWIZ_read_number(const std::string& instance, const char* parameter, double fallback) {
  double value = fallback;
  const std::string path = "root:" + instance + ":" + parameter + ":";
  return tessun::ruleParameterFound(ZR_RL_ask_number(path.c_str(), &value)) ? value : fallback;
}

// Both ends of `index` are checked: for a three-element list, index 3 or -1 gives false.
bool ZR_SAEWIZ_read_flag(const std::string& instance, const char* parameter, int index) {
  int count = 0;
  bool* values = nullptr;
  const std::string path = "root:" + instance + ":" + parameter + ":";
  const bool read = tessun::ruleParameterFound(ZR_RL_ask_boolean_list(path.c_str(), &count, &values));
  tessun::HostArray<bool> held(values);
  return read && values && index >= 0 && index < count && values[index];
}

// The step's first edit ends here, so later displays of the step show its own stored values.
void ZR_SAEWIZ_finish_construct(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step, const char* prompt) {
  WIZ_step_enable_finish_button(dialog);
  step->setFirstEdit(false);
  static_cast<Corvane::ZR_SAEWIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea(prompt);
}

void ZR_SAEWIZ_set_update_row(MT_item_s* row) {
  tessun::setBeginGroup(row[0], 2);
  ZR_SAEWIZ_set_bitmap_button(row[1], "Update", "update_arrow_blue");
  ZR_SAEWIZ_set_bitmap_button(row[2], "Illustration", "select_resulttype");
  tessun::setEndGroup(row[3]);
}

// Results are item indices plus the step's item offset. For a row at item 18 and an offset of 5,
// Update answers 24 and Illustration 25. Update applies the group at once, inside this call.
bool ZR_SAEWIZ_update_row_pressed(Corvane::ZR_WIZ_design_step* step, int result, int row) {
  const int offset = WIZ_get_item_offset(step);
  if (result == offset + row + 1) step->askGroup()->apply();
  return result == offset + row + 2;
}

// NaN fails `value >= 0.0` and is reported like a negative value; exactly 0 passes.
bool ZR_SAEWIZ_check_not_negative(const std::string& name, double value) {
  if (value >= 0.0) return true;
  tessun::showRangeError(name + ":", {name + " must be more than 0.0."});
  return false;
}
