// The selection mechanics the instrument panel visibility wizard's steps
// share: the user's selection events applied to stored lists, stored lists
// loaded into and stored back from the wizard's selection, and the chain
// status of curves.
#include "vision/zr_ipvwiz_selection.h"

#include <algorithm>

#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/curvecheck.h"
#include "host/error.h"
#include "host/lists.h"
#include "hpoint/zr_hpd_defaults.h"
#include "vision/zr_ipvwiz_app.h"

namespace {

SEL_list_p sharedList() { return SEL_ask_selected_objects(ZR_IPVWIZ_ask_selection()); }

}  // namespace

std::vector<tag_t> ZR_IPVWIZ_take_tags(int count, tag_t* tags) {
  tessun::HostArray<tag_t> held(tags);
  return std::vector<tag_t>(tags, tags + (tags && count > 0 ? count : 0));
}

ZR_IPVWIZ_selection_event_s ZR_IPVWIZ_ask_selection_event() {
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(ZR_IPVWIZ_ask_selection(), &numSelected, &selected, &numDeselected,
                                         &deselected);
  ZR_IPVWIZ_selection_event_s event;
  event.selected = ZR_IPVWIZ_take_tags(numSelected, selected);
  event.deselected = ZR_IPVWIZ_take_tags(numDeselected, deselected);
  return event;
}

std::vector<tag_t> ZR_IPVWIZ_apply_selection_event(std::vector<tag_t> objects,
                                                   const ZR_IPVWIZ_selection_event_s& event) {
  for (tag_t t : event.selected)
    if (std::find(objects.begin(), objects.end(), t) == objects.end()) objects.push_back(t);
  for (tag_t t : event.deselected) objects.erase(std::remove(objects.begin(), objects.end(), t), objects.end());
  return objects;
}

void ZR_IPVWIZ_load_list(tag_t collector, std::vector<tag_t> objects) {
  SEL_free_list(sharedList());
  tag_t loaded = NULL_TAG;
  if (collector != NULL_TAG) ZR_UTIL_load_selection_list(sharedList(), 1, &collector, &loaded);
  else ZR_UTIL_load_selection_list(sharedList(), static_cast<int>(objects.size()), objects.data(), &loaded);
}

tag_t ZR_IPVWIZ_store_list(std::vector<tag_t> objects, tag_t oldCollector) {
  tag_t made = NULL_TAG;
  ZR_UTIL_store_selection_list(sharedList(), static_cast<int>(objects.size()),
                               objects.empty() ? nullptr : objects.data(), oldCollector, &made);
  return made;
}

void ZR_IPVWIZ_show_list(const std::vector<tag_t>& objects) {
  SEL_free_list(sharedList());
  for (tag_t t : objects) SEL_add_tag_to_list(sharedList(), t);
}

int ZR_IPVWIZ_ask_chain_status(const std::vector<tag_t>& curves) {
  ZR_UTIL_begin_api();
  double tolerance = 0.0;
  HK_list_p list = nullptr;
  int status = HK_ZR_CHAIN_OPEN;
  int rc = HK_MODL_ask_distance_tolerance(&tolerance);
  if (rc == 0) rc = HK_MODL_create_list(&list);
  for (std::size_t i = 0; rc == 0 && i < curves.size(); ++i) rc = HK_MODL_put_list_item(list, curves[i]);
  if (rc == 0) rc = HK_ZR_CURVE_ask_curve_chain_status(list, tolerance, &status);
  const int released = HK_MODL_delete_list(&list);
  if (rc == 0) rc = released;
  ZR_UTIL_end_api();
  if (rc != 0) ERROR_raise(rc);
  return status;
}

bool ZR_IPVWIZ_chain_is_closed(int status) {
  return status == HK_ZR_CHAIN_CLOSED_LOOP || status == HK_ZR_CHAIN_CLOSED_LOOPS;
}
