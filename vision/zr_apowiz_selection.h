// What the A-pillar obstruction wizard's two geometry steps share while one
// of their dialogs is open: the selection of their geometry item (also
// freed by the navigator's jump), a collector record and a "changed by the
// user" flag for each of the three geometry lists, and the point options of
// the obstruction step's point constructor.
#pragma once

#include <vector>

#include "host/point.h"
#include "host/select.h"

// The three geometry lists of the steps.
enum ZR_APOWIZ_geometry_list_e { ZR_APOWIZ_PILLAR_LIST = 0, ZR_APOWIZ_LIMITATION_LIST, ZR_APOWIZ_ADDITIONAL_LIST };

struct ZR_APOWIZ_selection_state_s {
  UI_SC_data_s collectors[3];
  bool modified[3];
  UI_POINT_options_s pointOptions;
};

// The shared state; a fresh load has every flag clear.
ZR_APOWIZ_selection_state_s& ZR_APOWIZ_selection_state();

// Fills the shared selection's list (emptied first) from a stored list:
// from its collector when one is stored, else from its tags; the list is
// highlighted after.
void ZR_APOWIZ_load_list(tag_t collector, std::vector<tag_t> objects);
// The stored list brought up to date with the user's last selection event
// (picked objects added once, deselected ones removed). `changed` tells
// whether the event picked or deselected anything.
std::vector<tag_t> ZR_APOWIZ_apply_selection_event(std::vector<tag_t> objects, bool* changed);
// Turns the shared selection's list of `objects` into a stored collector
// (or none), replacing `oldCollector`; returns the collector to store.
tag_t ZR_APOWIZ_store_list(const std::vector<tag_t>& objects, tag_t oldCollector);
// Switches the selection's collectors off (the toolbar method goes back
// into the list's collector record, when one is given) and frees the
// shared selection's list.
void ZR_APOWIZ_release_list(UI_SC_data_s* collectors);

// A copy of a step's tag list from its ask accessor's count and host array
// (which it releases).
std::vector<tag_t> ZR_APOWIZ_take_tags(int count, tag_t* tags);
