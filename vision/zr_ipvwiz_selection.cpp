// Selection helpers of the instrument panel visibility wizard.
#include "vision/zr_ipvwiz_selection.h"

#include "host/error.h"
#include "host/memory.h"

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
