// The selection mechanics the instrument panel visibility wizard's steps
// share: the selection query of a dialog's selection item, the user's
// selection events applied to stored lists, stored lists loaded into and
// stored back from the wizard's selection, and the chain status of curves.
#include "vision/zr_ipvwiz_selection.h"

#include <algorithm>

#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/curvecheck.h"
#include "host/error.h"
#include "host/lists.h"
#include "host/memory.h"
#include "vision/zr_ipvwiz_app.h"

namespace {

// The count and tags of a list; a failed query is raised with nothing kept.
void listTags(SEL_list_p list, int* count, tag_t** tags) {
  *count = 0;
  *tags = nullptr;
  if (int rc = SEL_ask_num_objects_in_list(list, count)) ERROR_raise(rc);
  if (int rc = SEL_ask_tags_in_list(list, tags)) {
    *count = 0;
    ERROR_raise(rc);
  }
}

SEL_list_p ipvSharedList() { return SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection()); }

}  // namespace

int ZR_IPV_ask_selected_and_deselected_objects(MT_dialog_p dialog, int item, int* selectedCount, tag_t** selected,
                                               int* deselectedCount, tag_t** deselected) {
  *deselectedCount = 0;
  *deselected = nullptr;
  SEL_selection_p selection = MT_ask_selection_ptr(dialog, item);
  listTags(selection ? SEL_ask_selected_objects(selection) : nullptr, selectedCount, selected);
  try {
    listTags(selection ? SEL_ask_deselected_objects(selection) : nullptr, deselectedCount, deselected);
  } catch (...) {
    SM_free(*selected);
    *selected = nullptr;
    *selectedCount = 0;
    throw;
  }
  return *deselectedCount;
}

std::vector<tag_t> ZR_IPVWIZ_take_tags(int count, tag_t* tags) {
  tessun::HostArray<tag_t> held(tags);
  return std::vector<tag_t>(tags, tags + (tags && count > 0 ? count : 0));
}

namespace {

// An event from a query's two host arrays, which it releases.
ZR_IPVWIZ_selection_event_s eventOf(int numSelected, tag_t* selected, int numDeselected, tag_t* deselected) {
  tessun::HostArray<tag_t> heldDeselected(deselected);
  ZR_IPVWIZ_selection_event_s event;
  event.selected = ZR_IPVWIZ_take_tags(numSelected, selected);
  event.deselected.assign(deselected, deselected + (deselected && numDeselected > 0 ? numDeselected : 0));
  return event;
}

}  // namespace

ZR_IPVWIZ_selection_event_s ZR_IPVWIZ_ask_selection_event() {
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(ZR_IPVWIZ_ask_selection(), &numSelected, &selected, &numDeselected,
                                         &deselected);
  return eventOf(numSelected, selected, numDeselected, deselected);
}

ZR_IPVWIZ_selection_event_s ZR_IPVWIZ_ask_selection_event(MT_dialog_p dialog, int item) {
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_IPV_ask_selected_and_deselected_objects(dialog, item, &numSelected, &selected, &numDeselected, &deselected);
  return eventOf(numSelected, selected, numDeselected, deselected);
}

std::vector<tag_t> ZR_IPVWIZ_apply_selection_event(std::vector<tag_t> objects,
                                                   const ZR_IPVWIZ_selection_event_s& event) {
  for (tag_t t : event.selected)
    if (std::find(objects.begin(), objects.end(), t) == objects.end()) objects.push_back(t);
  for (tag_t t : event.deselected) objects.erase(std::remove(objects.begin(), objects.end(), t), objects.end());
  return objects;
}

void ZR_IPVWIZ_load_list(tag_t collector, std::vector<tag_t> objects) {
  SEL_free_list(ipvSharedList());
  tag_t loaded = NULL_TAG;
  if (collector != NULL_TAG) ZR_UTIL_load_selection_list(ipvSharedList(), 1, &collector, &loaded);
  else ZR_UTIL_load_selection_list(ipvSharedList(), static_cast<int>(objects.size()), objects.data(), &loaded);
}

tag_t ZR_IPVWIZ_store_list(std::vector<tag_t> objects, tag_t oldCollector) {
  tag_t made = NULL_TAG;
  ZR_UTIL_store_selection_list(ipvSharedList(), static_cast<int>(objects.size()),
                               objects.empty() ? nullptr : objects.data(), oldCollector, &made);
  return made;
}

void ZR_IPVWIZ_show_list(const std::vector<tag_t>& objects) {
  SEL_free_list(ipvSharedList());
  for (tag_t t : objects) SEL_add_tag_to_list(ipvSharedList(), t);
}

int ZR_IPVWIZ_ask_chain_status(const std::vector<tag_t>& curves) {
  // The interface is left and the list deleted also when a host call
  // raises on the way.
  struct InApi {
    InApi() { ZR_UTIL_begin_api(); }
    ~InApi() { ZR_UTIL_end_api(); }
  } inApi;
  double tolerance = 0.0;
  if (int rc = HK_MODL_ask_distance_tolerance(&tolerance)) ERROR_raise(rc);
  HK_list_p made = nullptr;
  if (int rc = HK_MODL_create_list(&made)) ERROR_raise(rc);
  tessun::HostList list(made);
  for (tag_t curve : curves)
    if (int rc = HK_MODL_put_list_item(list.get(), curve)) ERROR_raise(rc);
  int status = HK_ZR_CHAIN_OPEN;
  if (int rc = HK_ZR_CURVE_ask_curve_chain_status(list.get(), tolerance, &status)) ERROR_raise(rc);
  // On the normal path a list that cannot be deleted is the check's failure.
  HK_list_p done = list.release();
  if (int rc = HK_MODL_delete_list(&done)) ERROR_raise(rc);
  return status;
}

bool ZR_IPVWIZ_chain_is_closed(int status) {
  return status == HK_ZR_CHAIN_CLOSED_LOOP || status == HK_ZR_CHAIN_CLOSED_LOOPS;
}
