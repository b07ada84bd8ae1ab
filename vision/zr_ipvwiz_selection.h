// What the instrument panel visibility wizard's selecting steps share while
// one of their dialogs is open: reading the user's last selection event,
// keeping a stored list of objects up to date with it, loading a stored
// list (or its collector) into the wizard's selection and storing it back
// as a collector, and the chain status of a set of curves. The selection
// query of a dialog's selection item is used by other wizards too.
#pragma once

#include <vector>

#include "host/model.h"
#include "host/select.h"
#include "host/ui.h"

// The changes of a dialog's selection item: the objects now selected and
// those the user's last action deselected, each as a count and a new array
// (host memory, SM_free; null when empty). A failed host query is raised.
// Returns the number of deselected objects.
int ZR_IPV_ask_selected_and_deselected_objects(MT_dialog_p dialog, int item, int* selectedCount, tag_t** selected,
                                               int* deselectedCount, tag_t** deselected);

// A copy of a tag list from an ask accessor's count and host array (which
// it releases).
std::vector<tag_t> ZR_IPVWIZ_take_tags(int count, tag_t* tags);

// The user's last selection event: the objects the selection now holds and
// those the event took out of it.
struct ZR_IPVWIZ_selection_event_s {
  std::vector<tag_t> selected;
  std::vector<tag_t> deselected;
  bool changed() const { return !selected.empty() || !deselected.empty(); }
};
// The event on the wizard's selection.
ZR_IPVWIZ_selection_event_s ZR_IPVWIZ_ask_selection_event();
// The event on a dialog's selection item, asked with the query above (a
// failed host query is raised).
ZR_IPVWIZ_selection_event_s ZR_IPVWIZ_ask_selection_event(MT_dialog_p dialog, int item);

// A stored list brought up to date with an event: the selected objects it
// does not hold yet are appended, in order, and the deselected ones leave.
std::vector<tag_t> ZR_IPVWIZ_apply_selection_event(std::vector<tag_t> objects,
                                                   const ZR_IPVWIZ_selection_event_s& event);

// Empties the wizard's selection list and fills it from a stored list: from
// its collector when one is stored, else from its tags.
void ZR_IPVWIZ_load_list(tag_t collector, std::vector<tag_t> objects);
// Turns the wizard's selection list of `objects` into a collector of the
// work part (0 when the objects are not all there), replacing
// `oldCollector`; returns the collector to store.
tag_t ZR_IPVWIZ_store_list(std::vector<tag_t> objects, tag_t oldCollector);
// Empties the wizard's selection list and puts the objects into it.
void ZR_IPVWIZ_show_list(const std::vector<tag_t>& objects);

// Whether curves close into loops, inside the host programming interface
// and at the modelling distance tolerance: the host's chain status (0 one
// closed loop, 1 an open chain, 2 several closed loops). A failed host call
// is raised.
int ZR_IPVWIZ_ask_chain_status(const std::vector<tag_t>& curves);
// Whether a chain status is one or several closed loops.
bool ZR_IPVWIZ_chain_is_closed(int status);
