// The "Object Step" of "Object Definition" (tire given as bodies): the sheet
// or solid bodies that define the tire, picked in the graphics window and
// kept in step with the group's tire bodies; the selection lists of the
// wizard's selecting steps.
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/curvecheck.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/model.h"
#include "host/partload.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace {

// The selection the dialog's selection item serves; the wizard's shared one
// when the dialog has none.
SEL_selection_p objSelectionOf(MT_dialog_p dialog) {
  for (int i = 0; dialog && i < dialog->count; ++i)
    if (SEL_selection_p selection = MT_ask_selection_ptr(dialog, i)) return selection;
  return ZR_EVTWIZ_ask_selection();
}

// A list's tags as a new host array (none for an empty list).
void objListTags(const std::vector<tag_t>& tags, int* count, tag_t** out) {
  *count = static_cast<int>(tags.size());
  *out = nullptr;
  if (tags.empty()) return;
  *out = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * tags.size()));
  for (std::size_t i = 0; i < tags.size(); ++i) (*out)[i] = tags[i];
}

}  // namespace

int ZR_EVTWIZ_ask_selected_objects(MT_dialog_p dialog, int* count, tag_t** tags) {
  SEL_selection_p selection = objSelectionOf(dialog);
  std::vector<tag_t> picked;
  // A pick deselects nothing and adds the picked object last; an event that
  // deselected something picked nothing.
  if (SEL_ask_deselected_objects(selection)->entries.empty())
    if (const SEL_selected_object_s* last = SEL_find_tail_of_list(SEL_ask_selected_objects(selection)))
      picked.push_back(last->tag);
  objListTags(picked, count, tags);
  return 0;
}

int ZR_EVTWIZ_ask_deselected_objects(MT_dialog_p dialog, int* count, tag_t** tags) {
  std::vector<tag_t> gone;
  for (const SEL_selected_object_s& e : SEL_ask_deselected_objects(objSelectionOf(dialog))->entries)
    gone.push_back(e.tag);
  objListTags(gone, count, tags);
  return 0;
}

namespace Corvane {

namespace {

enum { kObjLabel = 2, kObjFilterItem = 3, kObjSelection = 4, kObjItems = 5 };

// Whether Next may leave the object step: a body was picked or kept.
bool objStepReady = false;

ZR_EVTWIZ_obj_group* objGroupOf(ZR_EVTWIZ_object_step* step) {
  return dynamic_cast<ZR_EVTWIZ_obj_group*>(step->askGroup());
}

std::vector<tag_t> objTireBodies(ZR_EVTWIZ_obj_group* group) {
  int count = 0;
  tag_t* bodies = nullptr;
  group->askTireObjs(&count, &bodies);
  std::vector<tag_t> out(bodies, bodies + (count > 0 ? count : 0));
  if (count > 0) SM_free(bodies);
  return out;
}

void objSetReady(MT_dialog_p dialog, ZR_EVTWIZ_object_step* step, bool ready) {
  objStepReady = ready;
  objGroupOf(step)->setReadyForApply(ready);
  WIZ_change_next_sensitivity(dialog, ready);
}

// Accepts bodies of the kind the filter asks for: solid bodies with
// ObjFilter 1, sheet bodies with 0. An occurrence counts as its prototype.
int objBodyFilter(tag_t object, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_object_step*>(client);
  const tag_t prototype = OCC_ask_prototype(object);
  const tag_t body = prototype != NULL_TAG ? prototype : object;
  int type = 0, subtype = 0;
  if (int rc = RM_ask_entity_type_and_subtype(body, &type, &subtype)) ERROR_raise(rc);
  if (type != ZR_TYPE_SOLID || subtype != ZR_SOLID_BODY) return 0;
  int kind = 0;
  if (int rc = HK_MODL_ask_body_type(body, &kind)) ERROR_raise(rc);
  return (kind == HK_MODL_SOLID_BODY && step->askObjFilter() == 1) ||
                 (kind == HK_MODL_SHEET_BODY && step->askObjFilter() == 0)
             ? 1
             : 0;
}

void objSelected(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_object_step*>(client);
  ZR_EVTWIZ_obj_group* group = objGroupOf(step);
  objSetReady(dialog, step, true);
  SEL_list_p list = SEL_ask_selected_objects(ZR_EVTWIZ_ask_selection());
  int count = 0;
  tag_t* gone = nullptr;
  ZR_EVTWIZ_ask_deselected_objects(dialog, &count, &gone);
  const tessun::HostArray<tag_t> goneHeld(gone);
  if (count > 0) {
    group->removeTireObjs(count, gone);
    for (int i = 0; i < count; ++i) SEL_find_and_remove_from_list(list, gone[i]);
  }
  tag_t* tags = nullptr;
  ZR_EVTWIZ_ask_selected_objects(dialog, &count, &tags);
  const tessun::HostArray<tag_t> tagsHeld(tags);
  if (count > 0) {
    std::vector<tag_t> bodies = objTireBodies(group);
    for (int i = 0; i < count; ++i) {
      bodies.push_back(tags[i]);
      SEL_selected_object_s entry;
      SEL_initialize_selected_object_full(&entry, tags[i], nullptr);
      if (SEL_find_in_list(list, &entry) < 0) SEL_add_tag_to_list(list, tags[i]);
    }
    group->setTireObjs(static_cast<int>(bodies.size()), bodies.data());
  }
  SEL_highlight_list(list);
}

void objFilterChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_object_step*>(client);
  step->setObjFilter(mtAskItem(dialog, item)->ivalue);
  // The bodies picked so far stay the tire's; the list starts again.
  SEL_free_list(SEL_ask_selected_objects(ZR_EVTWIZ_ask_selection()));
}

void objOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_object_step*>(client);
  ZR_EVTWIZ_obj_group* group = objGroupOf(step);
  const std::vector<tag_t> bodies = objTireBodies(group);
  if (step->askStatus() && !bodies.empty()) {
    objSetReady(dialog, step, true);
    SEL_list_p list = SEL_ask_selected_objects(ZR_EVTWIZ_ask_selection());
    for (tag_t body : bodies) SEL_add_tag_to_list(list, body);
    SEL_highlight_list(list);
  } else {
    objSetReady(dialog, step, false);
  }
  tessun::selectChoice(*mtAskItem(dialog, kObjFilterItem), step->askObjFilter() == 0 ? 0 : 1);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Select sheet or solid that defines the tire shape");
}

void objClosed(DLG_cb_data_s*, void*, KZUI_item_destruct_cb_t) {
  // The list goes unhighlighted.
  SEL_free_list(SEL_ask_selected_objects(ZR_EVTWIZ_ask_selection()));
}

}  // namespace

int ZR_EVTWIZ_object_step::uiMain() {
  MT_item_s items[kObjItems];
  drawIntroArea(items, 0);
  tessun::setLabel(items[kObjLabel],
                   "Select the objects that define the tire shape that is moving along a path. A sheet, solid, or "
                   "solids can be specified.");
  tessun::setChoice(items[kObjFilterItem], MT_OPTION_MENU, "Filter", {"Sheet", "Solid"}, 0);
  items[kObjFilterItem].choicePictures = {"sheet", "solid"};
  items[kObjFilterItem].valueChanged = objFilterChanged;
  items[kObjFilterItem].valueClient = this;
  KZUI_selection_s* selection = ZR_EVTWIZ_ask_selection();
  SEL_free_list(&selection->selected);
  *selection = KZUI_selection_s{};
  tessun::setSelection(items[kObjSelection]);
  items[kObjSelection].selection = selection;
  SEL_set_defaults(selection, 3, 0, objBodyFilter, objSelected, this);
  const SEL_filter_triple_s bodies[] = {{ZR_TYPE_SOLID, 0, 0}};
  SEL_enable_filter_triples(selection, 1, bodies);
  SEL_push_default_scope();
  int result = 0;
  try {
    result = tessun::runStepDialog(this, isAppEdit(), items, kObjItems, objOpened, objClosed, this);
  } catch (...) {
    SEL_pop_default_scope();
    throw;
  }
  SEL_pop_default_scope();
  if (result == MT_NEXT && !objStepReady) return 0;
  return result;
}

}  // namespace Corvane
