// Host object lists.
#include "host/internal/lists.h"

#include "host/internal/error.h"
#include "host/internal/session.h"

// Only a vector of tags: the list owns no objects, so releasing it leaves its objects alone.
struct HK_list_s {
  std::vector<tag_t> items;
};

namespace {
constexpr int kNoList = 630001;
}  // namespace

namespace host {
// Internal counterparts of the public calls with no fault or null check: the caller must pass a
// list made by newList or HK_MODL_create_list.
HK_list_p newList() { return new HK_list_s; }
std::vector<tag_t>& listItems(HK_list_p list) { return list->items; }
}  // namespace host

int HK_MODL_create_list(HK_list_p* list) {
  *list = nullptr;
  if (int rc = host::fault("HK_MODL_create_list", true)) return rc;
  *list = new HK_list_s;
  return 0;
}

int HK_MODL_put_list_item(HK_list_p list, tag_t object) {
  if (int rc = host::fault("HK_MODL_put_list_item", true)) return rc;
  if (!list) return kNoList;
  list->items.push_back(object);
  return 0;
}

int HK_MODL_ask_list_count(HK_list_p list, int* count) {
  *count = 0;
  if (int rc = host::fault("HK_MODL_ask_list_count", true)) return rc;
  if (!list) return kNoList;
  *count = static_cast<int>(list->items.size());
  return 0;
}

int HK_MODL_ask_list_item(HK_list_p list, int index, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("HK_MODL_ask_list_item", true)) return rc;
  // One code covers both a null list and an index outside the list: for 3 items, indexes 0 to 2
  // pass, while 3 or -1 give 630001 and leave NULL_TAG.
  if (!list || index < 0 || index >= static_cast<int>(list->items.size())) return kNoList;
  *object = list->items[index];
  return 0;
}

int HK_MODL_delete_list(HK_list_p* list) {
  // A list whose release fails stays the session's (see Session).
  auto keep = [list] {
    if (!list || !*list) return;
    HK_list_p kept = *list;
    // The session takes the list over and frees it when the session ends; a later successful
    // release erases the entry first, so the list is not freed twice.
    host::session().keptAfterFailedRelease[kept] = [kept] { delete kept; };
  };
  int rc = 0;
  try {
    rc = host::fault("HK_MODL_delete_list", true);
  } catch (...) {
    keep();
    throw;
  }
  if (rc) {
    keep();
    return rc;
  }
  if (list) {
    host::session().keptAfterFailedRelease.erase(*list);
    delete *list;
    *list = nullptr;
  }
  return 0;
}

int change_array_to_list(const tag_t* objects, int count, HK_list_p* list) {
  *list = nullptr;
  if (int rc = host::fault("change_array_to_list", true)) return rc;
  *list = new HK_list_s;
  for (int i = 0; i < count; ++i)
    if (objects && objects[i] != NULL_TAG) (*list)->items.push_back(objects[i]);
  return 0;
}
