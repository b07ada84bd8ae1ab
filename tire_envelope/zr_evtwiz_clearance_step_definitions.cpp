// The "Components Checking Step": the work part's named components listed
// for clearance checking (all chosen on the first visit), and components
// or solid bodies picked in the graphics window; the tire's own component
// is never among them.
#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/assembly.h"
#include "host/clearance.h"
#include "host/error.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_steps.h"

std::vector<tag_t> ZR_EVTWIZ_clearance_list_tags;

namespace {
tessun::LibraryStateReset clearanceListReset([] { ZR_EVTWIZ_clearance_list_tags.clear(); });
}  // namespace

int ZR_EVTWIZ_list_components(tag_t part, tag_t skip1, tag_t skip2, int* count, tag_t** tags, char*** names) {
  *count = 0;
  *tags = nullptr;
  *names = nullptr;
  int status = 0;
  std::vector<tag_t> found;
  std::vector<std::string> named;
  for (tag_t c = HK_OBJ_cycle_objs_in_part(part, ZR_TYPE_COMPONENT, NULL_TAG); c != NULL_TAG;
       c = HK_OBJ_cycle_objs_in_part(part, ZR_TYPE_COMPONENT, c)) {
    if (c == skip1 || c == skip2) continue;
    char* name = nullptr;
    status = HK_OBJ_ask_name(c, &name);
    const std::string text = status == 0 && name ? name : "";
    SM_free(name);
    // The whole name: a row of the list always names its own component.
    if (!text.empty() && text.find("ROLL_MOVING_COMP_COPY") == std::string::npos) {
      found.push_back(c);
      named.push_back(text);
    }
  }
  if (found.empty()) return status;
  *count = static_cast<int>(found.size());
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * found.size()));
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * named.size()));
  std::copy(found.begin(), found.end(), *tags);
  for (std::size_t i = 0; i < named.size(); ++i) (*names)[i] = SM_string_copy(named[i].c_str());
  return status;
}

void ZR_EVTWIZ_apply_clearance_filter(Corvane::ZR_EVTWIZ_clearance_step* step, MT_dialog_s* dialog) {
  const int filter = mtAskItem(dialog, 1)->ivalue;
  step->setClrObjFilter(filter);
  const SEL_filter_triple_s triple =
      filter == 1 ? SEL_filter_triple_s{ZR_TYPE_SOLID, ZR_SOLID_BODY, 0} : SEL_filter_triple_s{ZR_TYPE_COMPONENT, 0, -1};
  SEL_enable_filter_triples(ZR_EVTWIZ_ask_selection(), 1, &triple);
  mtPromptArea(filter == 1 ? "Choose solids to check against" : "Choose components to check against");
}

namespace Corvane {

namespace {

enum { kClearanceFilterItem = 1, kClearanceListItem = 2, kClearanceSelectionItem = 3, kClearanceItemCount = 4 };

// The tire's own objects: the moving component m, with a tire of bodies
// the component o of its last body (when that is an occurrence) or that
// body b itself (when it is not).
struct ClearanceTire {
  tag_t moving = NULL_TAG;
  tag_t component = NULL_TAG;
  tag_t body = NULL_TAG;
};

int clearanceTypeOf(tag_t object) {
  int type = 0, subtype = 0;
  return RM_ask_entity_type_and_subtype(object, &type, &subtype) == 0 ? type : 0;
}

ClearanceTire clearanceTireOf(ZR_EVTWIZ_clearance_step* step) {
  ClearanceTire tire;
  WIZARD_app* app = step->askApp();
  auto* objects = app ? dynamic_cast<ZR_EVTWIZ_obj_group*>(app->getGroupAtIndex(2)) : nullptr;
  auto* body = app ? dynamic_cast<ZR_EVTWIZ_analysis_group*>(app->getGroupAtIndex(5)) : nullptr;
  if (!objects || !body) return tire;
  const tag_t moving = body->askMovingCompInstTag();
  if (objects->askDefinition() != 0) {
    tire.moving = moving;
    return tire;
  }
  int count = 0;
  tag_t* tags = nullptr;
  objects->askTireObjs(&count, &tags);
  const tag_t last = tags && count > 0 ? tags[count - 1] : NULL_TAG;
  SM_free(tags);
  if (last != NULL_TAG && OCC_is_occurrence(last)) {
    tire.moving = moving;
    tire.component = clearanceTypeOf(last) == ZR_TYPE_COMPONENT ? last : OCC_ask_part_occurrence(last);
  } else {
    tire.body = last;
  }
  return tire;
}

// A component and every component below it, the component first. A failed
// query is raised.
std::vector<tag_t> clearanceChildParts(tag_t component) {
  int count = 0;
  tag_t* tags = nullptr;
  if (int rc = ZR_EVTWIZ_ask_child_part_tags(component, &count, &tags)) ERROR_raise(rc);
  std::vector<tag_t> parts(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return parts;
}

std::vector<tag_t> clearanceHeldTags(ZR_EVTWIZ_clearance_group* group, bool components) {
  int count = 0;
  tag_t* tags = nullptr;
  if (components)
    group->askCompObjs(&count, &tags);
  else
    group->askSolidObjs(&count, &tags);
  std::vector<tag_t> held(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return held;
}

bool clearanceHolds(const std::vector<tag_t>& tags, tag_t tag) {
  return ZR_is_tag_in_list(tags.data(), static_cast<int>(tags.size()), tag);
}

SEL_list_p clearanceSelected() { return &ZR_EVTWIZ_ask_selection()->selected; }

void clearanceSelect(tag_t tag) {
  SEL_list_p list = clearanceSelected();
  SEL_selected_object_s object;
  object.tag = tag;
  if (SEL_find_in_list(list, &object) < 0) SEL_add_tag_to_list(list, tag);
}

ZR_EVTWIZ_clearance_group* clearanceGroupOf(ZR_EVTWIZ_clearance_step* step) {
  return dynamic_cast<ZR_EVTWIZ_clearance_group*>(step->askGroup());
}

// The list rows naming the component (the names compared without regard
// to case) selected or deselected.
void clearanceMarkRows(MT_dialog_p dialog, tag_t component, bool selected) {
  char* name = nullptr;
  if (HK_OBJ_ask_name(component, &name) != 0 || !name) return;
  MT_item_s* list = mtAskItem(dialog, kClearanceListItem);
  for (int row = 0; row < static_cast<int>(list->choices.size()); ++row) {
    if (strcasecmp(list->choices[row].c_str(), name) != 0) continue;
    auto at = std::find(list->picked.begin(), list->picked.end(), row);
    if (selected && at == list->picked.end()) list->picked.insert(std::upper_bound(list->picked.begin(), list->picked.end(), row), row);
    if (!selected && at != list->picked.end()) list->picked.erase(at);
  }
  SM_free(name);
}

void clearanceOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_clearance_step*>(client);
  ZR_EVTWIZ_clearance_group* group = clearanceGroupOf(step);
  const ClearanceTire tire = clearanceTireOf(step);
  const tag_t work = CONTEXT_ask_work_part();
  int count = 0;
  tag_t* tags = nullptr;
  char** names = nullptr;
  // A name that cannot be read leaves its component out of the list.
  (void)ZR_EVTWIZ_list_components(work, tire.moving, tire.component, &count, &tags, &names);
  const std::vector<tag_t> listed(tags, tags + count);
  std::vector<std::string> listedNames;
  for (int i = 0; i < count; ++i) {
    listedNames.push_back(names[i]);
    SM_free(names[i]);
  }
  SM_free(names);
  SM_free(tags);
  MT_item_s* list = mtAskItem(dialog, kClearanceListItem);
  list->choices.clear();
  list->picked.clear();
  ZR_EVTWIZ_clearance_list_tags.clear();
  const bool first = !step->askStatus();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const tag_t c = listed[i];
    bool shown = OCC_ask_prototype(c) != work;
    if (shown && clearanceTypeOf(c) != ZR_TYPE_SOLID)
      for (tag_t below : clearanceChildParts(c))
        if (below != NULL_TAG && (below == tire.moving || below == tire.component)) shown = false;
    if (shown) {
      list->choices.push_back(listedNames[i]);
      ZR_EVTWIZ_clearance_list_tags.push_back(c);
      // Until the step is applied every visit preselects the listed
      // components; one already chosen (by an earlier visit, a Back or a
      // navigator jump) is not chosen twice.
      if (first && group) {
        if (!clearanceHolds(clearanceHeldTags(group, true), c)) group->addCompObjs(1, &c);
        clearanceSelect(c);
      }
    }
  }
  if (!first && group) {
    tessun::selectChoice(*mtAskItem(dialog, kClearanceFilterItem), step->askClrObjFilter());
    const std::vector<tag_t> comps = clearanceHeldTags(group, true);
    for (int row = 0; row < static_cast<int>(ZR_EVTWIZ_clearance_list_tags.size()); ++row)
      if (clearanceHolds(comps, ZR_EVTWIZ_clearance_list_tags[row])) list->picked.push_back(row);
    for (tag_t t : comps) clearanceSelect(t);
    for (tag_t t : clearanceHeldTags(group, false)) clearanceSelect(t);
  } else {
    for (int row = 0; row < static_cast<int>(list->choices.size()); ++row) list->picked.push_back(row);
  }
  if (group) group->setReadyForApply(true);
  ZR_EVTWIZ_apply_clearance_filter(step, dialog);
  SEL_highlight_list(clearanceSelected());
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Select components to check against");
}

void clearanceRowsChanged(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_clearance_step*>(client);
  ZR_EVTWIZ_clearance_group* group = clearanceGroupOf(step);
  if (!group) return;
  const MT_item_s* list = mtAskItem(dialog, kClearanceListItem);
  const bool none = list->picked.empty();
  for (int row = 0; row < static_cast<int>(ZR_EVTWIZ_clearance_list_tags.size()); ++row) {
    const tag_t t = ZR_EVTWIZ_clearance_list_tags[row];
    const bool picked = std::find(list->picked.begin(), list->picked.end(), row) != list->picked.end();
    if (!none && picked) {
      if (!clearanceHolds(clearanceHeldTags(group, true), t)) {
        group->addCompObjs(1, &t);
        clearanceSelect(t);
      }
    } else {
      group->removeCompObjs(1, &t);
      SEL_find_and_remove_from_list(clearanceSelected(), t);
    }
  }
  SEL_highlight_list(clearanceSelected());
}

void clearanceFilterChanged(MT_dialog_p dialog, int, void* client) {
  ZR_EVTWIZ_apply_clearance_filter(static_cast<ZR_EVTWIZ_clearance_step*>(client), dialog);
}

void clearancePicked(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_clearance_step*>(client);
  ZR_EVTWIZ_clearance_group* group = clearanceGroupOf(step);
  if (!group) return;
  const ClearanceTire tire = clearanceTireOf(step);
  group->setReadyForApply(true);
  WIZ_change_next_sensitivity(dialog, true);
  int count = 0;
  tag_t* tags = nullptr;
  ZR_EVTWIZ_ask_deselected_objects(dialog, &count, &tags);
  const std::vector<tag_t> deselected(tags, tags + (tags ? count : 0));
  SM_free(tags);
  for (tag_t t : deselected) {
    const int type = clearanceTypeOf(t);
    if (type == ZR_TYPE_COMPONENT) {
      group->removeCompObjs(1, &t);
      SEL_find_and_remove_from_list(clearanceSelected(), t);
      clearanceMarkRows(dialog, t, false);
    } else if (type == ZR_TYPE_SOLID) {
      group->removeSolidObjs(1, &t);
      SEL_find_and_remove_from_list(clearanceSelected(), t);
    }
  }
  count = 0;
  tags = nullptr;
  ZR_EVTWIZ_ask_selected_objects(dialog, &count, &tags);
  const std::vector<tag_t> selected(tags, tags + (tags ? count : 0));
  SM_free(tags);
  for (tag_t t : selected) {
    if (t == NULL_TAG) continue;
    const int type = clearanceTypeOf(t);
    if (type == ZR_TYPE_COMPONENT && !clearanceHolds(clearanceHeldTags(group, true), t) && t != tire.moving &&
        t != tire.component) {
      group->addCompObjs(1, &t);
      clearanceSelect(t);
      clearanceMarkRows(dialog, t, true);
    } else if (type == ZR_TYPE_SOLID && !clearanceHolds(clearanceHeldTags(group, false), t) && t != tire.body) {
      group->addSolidObjs(1, &t);
      clearanceSelect(t);
    }
  }
  SEL_highlight_list(clearanceSelected());
}

int clearanceAcceptAll(tag_t, int, void*) { return 1; }

void clearanceClosed(DLG_cb_data_s*, void*, KZUI_item_destruct_cb_t) {
  SEL_free_list(clearanceSelected());
  ZR_EVTWIZ_clearance_list_tags.clear();
}

}  // namespace

int ZR_EVTWIZ_clearance_step::uiMain() {
  KZUI_selection_s* selection = ZR_EVTWIZ_ask_selection();
  *selection = KZUI_selection_s{};
  SEL_set_defaults(selection, 3, 0, clearanceAcceptAll, clearancePicked, this);
  const SEL_filter_triple_s components{ZR_TYPE_COMPONENT, 0, -1};
  SEL_enable_filter_triples(selection, 1, &components);
  MT_item_s items[kClearanceItemCount];
  tessun::setLabel(items[0], "What components do you want to be analyzed for clearance?                          ");
  tessun::setChoice(items[kClearanceFilterItem], MT_OPTION_MENU, "Filter", {"Components", "Solids"}, 0);
  items[kClearanceFilterItem].choicePictures = {"select_comp", "solid"};
  items[kClearanceFilterItem].valueChanged = clearanceFilterChanged;
  items[kClearanceFilterItem].valueClient = this;
  tessun::setChoice(items[kClearanceListItem], MT_LIST, "", {}, 0);
  items[kClearanceListItem].multiple = true;
  items[kClearanceListItem].valueChanged = clearanceRowsChanged;
  items[kClearanceListItem].valueClient = this;
  tessun::setSelection(items[kClearanceSelectionItem]);
  items[kClearanceSelectionItem].selection = selection;
  SEL_push_default_scope();
  int result = 0;
  try {
    result = tessun::runStepDialog(this, isAppEdit(), items, kClearanceItemCount, clearanceOpened, clearanceClosed,
                                   this);
  } catch (...) {
    SEL_pop_default_scope();
    throw;
  }
  SEL_pop_default_scope();
  return result;
}

}  // namespace Corvane
