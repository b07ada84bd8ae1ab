// The non-associate step: registration, the dialog that chooses between
// copying an existing eyellipse feature and new input, its list and
// graphics-pick handlers, its check, and the eye/head instance test.
#include "eyellipse/zr_elwiz_non_associate.h"

#include <cstdio>
#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_linked_eyellipse.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/wizard.h"

namespace Corvane {

// Runs the non-associate step, whose dialog chooses between copying an existing eyellipse feature
// of the work part and entering new values. uiMain lays out seven items and wires the method menu,
// the feature list and the graphics selection to the handlers below. onOpen fills the list with
// the feature names of instances that ZR_ELWIZ_is_eye_head_instance accepts, then restores or
// preselects a choice. A pick in the list or in the graphics window selects the rule instance in
// the shared selection record and stores its feature and instance names in the welcome group.
// onClose stores the chosen method as the group's create type and sets the step's status, result
// and ready-for-apply flags. The selection record and the listed count live in one function-static
// record that every handler shares and that ZR_ELWIZ_ask_non_associate_state hands out.
ZR_DEFINE_CLASS(ZR_ELWIZ_non_associate_step, ZR_WIZ_design_step, 0x51, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

namespace {
const tessun::ClassRegistrar<ZR_ELWIZ_non_associate_step> nonAssociateRegistrar;
}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_non_associate_step, ZR_WIZ_design_step)

}  // namespace Corvane

namespace {

using Corvane::ZR_ELWIZ_non_associate_step;
using Corvane::ZR_ELWIZ_wel_group;

// The method menu's choice indices, in the order uiMain gives "Copy" and "Input".
enum { kCopy = 0, kInput = 1 };
// The rule classes whose instances are listed; ZR_ELWIZ_is_eye_head_instance tests the same two
// classes by name.
const char* const kCopyableClasses[] = {"%kz_zr_eyellipse", "%kz_zr_extract_eyellipse"};

// Function-static, so the record exists on first use from whichever handler or caller reaches it
// first, and all of them share one copy.
ZR_ELWIZ_non_associate_state_s& state() {
  static ZR_ELWIZ_non_associate_state_s s;
  return s;
}

ZR_ELWIZ_wel_group* groupOf(ZR_ELWIZ_non_associate_step* step) {
  return static_cast<ZR_ELWIZ_wel_group*>(step->askGroup());
}

// The ZR_ELWIZ_NA_ITEM_* numbers count from the step's first item; this adds the wizard's offset.
// With an offset of 10, the list item is item 14 of the dialog.
int item(ZR_ELWIZ_non_associate_step* step, int relative) { return WIZ_get_item_offset(step) + relative; }

SEL_list_p selectedList() { return SEL_ask_selected_objects(&state().selection); }

// The method menu's Next and Finish: Copy finishes here, Input goes on.
void offerMethod(MT_dialog_p d, int method) {
  WIZ_change_next_sensitivity(d, method == kInput);
  WIZ_change_finish_sensitivity(d, method == kCopy);
}

// Empty when the lookup fails or returns no name. The name goes through a 133-byte buffer, so a
// longer name is cut to its first 132 characters.
std::string featureNameOf(const std::string& instance) {
  tag_t feature = NULL_TAG;
  char* name = nullptr;
  std::string out;
  if (ZR_ask_feature_tag_and_name(instance.c_str(), &feature, &name) == 0 && name) {
    char buffer[133];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    out = buffer;
  }
  SM_free(name);
  return out;
}

// Empty when the lookup fails or returns no name, so the caller selects and stores an empty
// instance name.
std::string instanceOfFeatureName(const std::string& feature) {
  char* name = nullptr;
  std::string out;
  if (ZR_ask_instance_name_by_feature_name(feature.c_str(), &name) == 0 && name) out = name;
  SM_free(name);
  return out;
}

void onOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_ELWIZ_non_associate_step*>(client);
  ZR_ELWIZ_wel_group* group = groupOf(step);
  ZR_ELWIZ_non_associate_state_s& s = state();
  WIZ_step_enable_finish_button(d);

  tessun::HostStringArray names;
  // Any nonzero return code from the rule query raises an error, and the dialog is not filled.
  if (int rc = ZR_UTIL_ask_rules_of_classes(2, kCopyableClasses, names.count(), names.strings())) ERROR_raise(rc);
  std::vector<std::string> features;
  // Only instances that pass the eye/head test are listed, by feature name, so list positions do
  // not line up with positions in the names array.
  for (int i = 0; i < names.size(); ++i)
    if (ZR_ELWIZ_is_eye_head_instance(names.data()[i])) features.push_back(featureNameOf(names.data()[i]));
  // Kept so that onMethod can force "Input" whenever this showing listed nothing.
  s.listedCount = static_cast<int>(features.size());

  MT_item_s* method = mtAskItem(d, item(step, ZR_ELWIZ_NA_ITEM_METHOD));
  MT_item_s* list = mtAskItem(d, item(step, ZR_ELWIZ_NA_ITEM_LIST));
  // With features, the list starts on its first entry and "Copy" is offered. With none, the menu
  // is set to "Input", so only Next is available.
  if (s.listedCount > 0) {
    list->choices = features;
    list->ivalue = 0;  // filling the list selects its first entry
  } else {
    method->ivalue = kInput;
  }
  offerMethod(d, s.listedCount > 0 ? kCopy : kInput);

  char feature[133], instance[133];
  group->askEyellipse(feature, instance);
  // On a revisit (status set) with a stored instance, the stored feature's entry is looked up by
  // name and reselected. If it is gone, the list is left with no entry and the stored choice is
  // cleared. On a first visit, the first listed feature is selected and stored.
  if (step->askStatus() && instance[0] != '\0') {
    std::string name = featureNameOf(instance);
    int found = -1;
    for (std::size_t i = 0; i < list->choices.size() && found < 0; ++i)
      if (list->choices[i] == name) found = static_cast<int>(i);
    if (found >= 0) {
      list->ivalue = found;
      ZR_UTIL_select_rule_instance(instance, &s.selection);
      group->setEyellipse(name.c_str(), instance);
    } else {
      list->ivalue = -1;
      group->setEyellipse("", "");
    }
  } else if (!list->choices.empty() && list->ivalue >= 0) {
    std::string name = list->choices[list->ivalue];
    std::string chosen = instanceOfFeatureName(name);
    ZR_UTIL_select_rule_instance(chosen.c_str(), &s.selection);
    group->setEyellipse(name.c_str(), chosen.c_str());
  } else {
    group->setEyellipse("", "");
  }
  Corvane::ZR_ELWIZ_show_step_dialog(step, d, "Choose creating methods");
}

void onMethod(MT_dialog_p d, int itemIndex, void*) {
  MT_item_s* method = mtAskItem(d, itemIndex);
  // With nothing listed, the menu snaps back to "Input" whatever the user picked.
  if (state().listedCount <= 0) method->ivalue = kInput;
  offerMethod(d, method->ivalue);
}

void onList(MT_dialog_p d, int itemIndex, void* client) {
  auto* step = static_cast<ZR_ELWIZ_non_associate_step*>(client);
  // Empties the previous pick first, so the selection holds only the instance chosen now.
  SEL_free_list(selectedList());
  MT_item_s* list = mtAskItem(d, itemIndex);
  // An index outside the list, such as -1 with no entry chosen, leaves the selection empty and the
  // group unchanged.
  if (list->ivalue < 0 || list->ivalue >= static_cast<int>(list->choices.size())) return;
  std::string feature = list->choices[list->ivalue];
  std::string instance = instanceOfFeatureName(feature);
  ZR_UTIL_select_rule_instance(instance.c_str(), &state().selection);
  groupOf(step)->setEyellipse(feature.c_str(), instance.c_str());
  step->setResult(true);
}

// Selection filter: returns 1 only for an object whose owning rule instance passes the eye/head
// test, and 0 for any other, including one with no owning instance.
int onFilter(tag_t object, int, void*) {
  char* name = nullptr;
  bool ok = ZR_ask_instance_name_by_child_object(object, &name) == 0 && name && ZR_ELWIZ_is_eye_head_instance(name);
  SM_free(name);
  return ok ? 1 : 0;
}

void onSelect(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_ELWIZ_non_associate_step*>(client);
  tag_t object = ZR_ask_last_selected_object(d);
  char* name = nullptr;
  // A pick with no owning instance name is ignored, and the current selection and the stored
  // choice stay as they are.
  if (ZR_ask_instance_name_by_child_object(object, &name) != 0 || !name) {
    SM_free(name);
    return;
  }
  std::string instance = name;
  SM_free(name);
  SEL_free_list(selectedList());
  ZR_UTIL_select_rule_instance(instance.c_str(), &state().selection);
  std::string feature = featureNameOf(instance);
  MT_item_s* list = mtAskItem(d, item(step, ZR_ELWIZ_NA_ITEM_LIST));
  // If the picked feature has no entry, the list keeps its current entry, but the group still
  // stores the pick.
  for (std::size_t i = 0; i < list->choices.size(); ++i)
    if (list->choices[i] == feature) {
      list->ivalue = static_cast<int>(i);
      break;
    }
  groupOf(step)->setEyellipse(feature.c_str(), instance.c_str());
  step->setResult(true);
}

void onClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_ELWIZ_non_associate_step*>(client);
  MT_dialog_p d = data->dialog;
  SEL_free_list(selectedList());
  // The menu's value is read before the status is set. "Copy" is 0 and "Input" is 1, which is what
  // the group gets as its create type.
  int method = mtAskItem(d, item(step, ZR_ELWIZ_NA_ITEM_METHOD))->ivalue;
  step->setStatus(true);
  groupOf(step)->setCreateType(method);
  step->setResult(true);
  groupOf(step)->setReadyForApply(true);
  WIZ_step_disable_finish_button(d);
}

}  // namespace

ZR_ELWIZ_non_associate_state_s* ZR_ELWIZ_ask_non_associate_state() { return &state(); }

bool ZR_ELWIZ_is_eye_head_instance(const char* instance) {
  // Class membership is tested on the "root:"-prefixed path, while the eyellipse data is read by
  // the bare name. A null name is tested as "root:" alone.
  std::string path = std::string("root:") + (instance ? instance : "");
  if (!ZR_is_instance_of_class(path.c_str(), "%kz_zr_eyellipse") &&
      !ZR_is_instance_of_class(path.c_str(), "%kz_zr_extract_eyellipse"))
    return false;
  ZR_eyellipse_param_s data{};
  // True only when the data reads with return code 0 and its valid flag is set.
  return ZR_ask_eyellipse_data(instance, &data) == 0 && data.valid;
}

tag_t ZR_ask_last_selected_object(MT_dialog_p dialog) {
  if (!dialog) return NULL_TAG;
  // Only the first item with a selection record counts: its last selected object, or NULL_TAG when
  // its list is empty. A null dialog, or one with no selection record, gives NULL_TAG.
  for (int i = 0; i < dialog->count; ++i) {
    SEL_selection_p selection = MT_ask_selection_ptr(dialog, i);
    if (!selection) continue;
    SEL_selected_object_s* tail = SEL_find_tail_of_list(SEL_ask_selected_objects(selection));
    return tail ? tail->tag : NULL_TAG;
  }
  return NULL_TAG;
}

namespace Corvane {

int ZR_ELWIZ_non_associate_step::uiMain() {
  MT_item_s items[ZR_ELWIZ_NA_ITEM_COUNT];
  // Items 0 and 1 are the intro area and its separator; items 3 and 5 are the labels around the
  // list.
  drawIntroArea(items, 0);
  tessun::setSeparator(items[1]);
  // "Copy" is preselected; onOpen switches the menu to "Input" when no feature is listed.
  tessun::setChoice(items[ZR_ELWIZ_NA_ITEM_METHOD], MT_OPTION_MENU, "Method", {"Copy", "Input"}, kCopy);
  items[ZR_ELWIZ_NA_ITEM_METHOD].valueChanged = onMethod;
  items[ZR_ELWIZ_NA_ITEM_METHOD].valueClient = this;
  tessun::setLabel(items[3], "The Existing Eye/Head Feature");
  tessun::setChoice(items[ZR_ELWIZ_NA_ITEM_LIST], MT_LIST, "", {}, -1);
  items[ZR_ELWIZ_NA_ITEM_LIST].valueChanged = onList;
  items[ZR_ELWIZ_NA_ITEM_LIST].valueClient = this;
  tessun::setLabel(items[5],
                   "If the list of existing eye/head feature is empty, you can only choose \"Input\" to create a "
                   "non-associate geometry.");
  tessun::setSelection(items[ZR_ELWIZ_NA_ITEM_SELECTION]);
  items[ZR_ELWIZ_NA_ITEM_SELECTION].selection = &state().selection;

  // Picks pass through onFilter before onSelect, and both get this step as client data.
  SEL_set_defaults(&state().selection, 4, 0, onFilter, onSelect, this);
  const SEL_filter_triple_s triples[] = {{ZR_TYPE_POINT, 0, -1}, {6, 2, -1}, {ZR_TYPE_LINE, 0, -1},
                                         {ZR_TYPE_COMPONENT, 0, -1}};
  SEL_enable_filter_triples(&state().selection, 4, triples);
  // onOpen fills the dialog before it shows, and onClose stores the method when it closes.
  return tessun::runStepDialog(this, items, ZR_ELWIZ_NA_ITEM_COUNT, onOpen, onClose, this);
}

bool ZR_ELWIZ_non_associate_step::check_input(bool) {
  // Only the step's status is checked, since the group's eyellipse choice is stored by the
  // handlers.
  return tessun::checkStepEntered(this, "No parameters entered for the Non-Associate Step.");
}

}  // namespace Corvane
