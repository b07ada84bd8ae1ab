// Host object lists: the lists of objects (host memory) that the modelling
// calls take and give, and that a plug-in fills to pass objects to them.
#pragma once

#include <vector>

#include "host/model.h"

struct HK_list_s;
typedef HK_list_s* HK_list_p;

// model: a new, empty list. Returns 0.
[[nodiscard]] int HK_MODL_create_list(HK_list_p* list);
// model: appends an object. Returns 0, or 630001 for a null list.
[[nodiscard]] int HK_MODL_put_list_item(HK_list_p list, tag_t object);
// compute: the number of objects and the object at an index (0 based);
// a null list or an index outside the list gives 630001.
[[nodiscard]] int HK_MODL_ask_list_count(HK_list_p list, int* count);
[[nodiscard]] int HK_MODL_ask_list_item(HK_list_p list, int index, tag_t* object);
// model: releases a list (not its objects) and clears the handle; a null
// handle is fine. Returns 0. A list whose release fails stays the
// session's until the session ends.
[[nodiscard]] int HK_MODL_delete_list(HK_list_p* list);
// model: a new list of the array's objects (null tags left out). Returns 0.
[[nodiscard]] int change_array_to_list(const tag_t* objects, int count, HK_list_p* list);
