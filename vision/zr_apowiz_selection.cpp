// The selection state the A-pillar obstruction wizard's geometry steps
// share, and the list mechanics both use: loading a stored list into the
// dialog's selection, following the user's picks, storing the list back as
// a collector and releasing it.
#include "vision/zr_apowiz_selection.h"

#include <algorithm>

#include "foundation/zr_library_state.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/eyedata.h"
#include "vision/zr_apowiz_app.h"

namespace {

SEL_selection_s apoSharedSelection;
ZR_APOWIZ_selection_state_s sharedState{};

SEL_list_p apoSharedList() { return SEL_ask_selected_objects(&apoSharedSelection); }

// A fresh load has no selection and no list changed.
void apoResetState() {
  apoSharedSelection = SEL_selection_s();
  sharedState = ZR_APOWIZ_selection_state_s{};
}
const tessun::LibraryStateReset kApoReset(apoResetState);

}  // namespace

SEL_selection_p ZR_APOWIZ_ask_selection() { return &apoSharedSelection; }

ZR_APOWIZ_selection_state_s& ZR_APOWIZ_selection_state() { return sharedState; }

void ZR_APOWIZ_load_list(tag_t collector, std::vector<tag_t> objects) {
  // A dialog that ended by an error left its list behind; it is no part of
  // this list.
  SEL_free_list(apoSharedList());
  tag_t loaded = NULL_TAG;
  if (collector != NULL_TAG) ZR_UTIL_load_selection_list(apoSharedList(), 1, &collector, &loaded);
  else ZR_UTIL_load_selection_list(apoSharedList(), static_cast<int>(objects.size()), objects.data(), &loaded);
  SEL_highlight_list(apoSharedList());
}

std::vector<tag_t> ZR_APOWIZ_apply_selection_event(std::vector<tag_t> objects, bool* changed) {
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(&apoSharedSelection, &numSelected, &selected, &numDeselected, &deselected);
  tessun::HostArray<tag_t> heldSelected(selected), heldDeselected(deselected);
  for (int i = 0; i < numSelected; ++i)
    if (std::find(objects.begin(), objects.end(), selected[i]) == objects.end()) objects.push_back(selected[i]);
  for (int i = 0; i < numDeselected; ++i)
    objects.erase(std::remove(objects.begin(), objects.end(), deselected[i]), objects.end());
  SEL_highlight_list(apoSharedList());
  *changed = numSelected > 0 || numDeselected > 0;
  return objects;
}

tag_t ZR_APOWIZ_store_list(const std::vector<tag_t>& objects, tag_t oldCollector) {
  std::vector<tag_t> copy = objects;
  tag_t made = NULL_TAG;
  ZR_UTIL_store_selection_list(apoSharedList(), static_cast<int>(copy.size()), copy.empty() ? nullptr : copy.data(),
                               oldCollector, &made);
  return made;
}

void ZR_APOWIZ_release_list(UI_SC_data_s* collectors) {
  int toolbarMethod = 0;
  ZR_UTIL_disable_collectors(collectors ? &collectors->kind : &toolbarMethod, &apoSharedSelection);
  SEL_free_list(apoSharedList());
}

std::vector<tag_t> ZR_APOWIZ_take_tags(int count, tag_t* tags) {
  tessun::HostArray<tag_t> held(tags);
  return std::vector<tag_t>(tags, tags + (tags && count > 0 ? count : 0));
}
