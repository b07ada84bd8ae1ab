// Selection helpers of the instrument panel visibility wizard's selecting
// steps (and of other wizards' selection callbacks).
#pragma once

#include "host/model.h"
#include "host/select.h"
#include "host/ui.h"

// The changes of a dialog's selection item: the objects now selected and
// those the user's last action deselected, each as a count and a new array
// (host memory, SM_free; null when empty). A failed host query is raised.
// Returns the number of deselected objects.
int ZR_IPV_ask_selected_and_deselected_objects(MT_dialog_p dialog, int item, int* selectedCount, tag_t** selected,
                                               int* deselectedCount, tag_t** deselected);
