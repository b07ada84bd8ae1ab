// Routines the tire envelope wizard shares with the engine roll wizard: the
// tag search, the step bases' introduction lines, the group apply that marks
// the current step done, and the default-clearance callback of a zone step.
#pragma once

#include <string>

#include "host/model.h"
#include "host/ui.h"
#include "host/wizard.h"

// Whether `tag` is one of the first `count` entries of `tags`; false for a
// count of 0 or less.
bool ZR_is_tag_in_list(const tag_t* tags, int count, tag_t tag);

// Adds the step's first and second introduction line as dialog labels at
// `position` and the next position.
void ZR_EVTWIZ_draw_intro_lines(Corvane::WIZARD_step* step, MT_item_s* items, int position);

// The apply of a group that only gathers its steps: the group's current
// step is marked done (its status set true). Nothing else. `Step` is the
// wizard's step base.
template <class Step>
void ZR_group_apply_mark_step_done(Corvane::WIZARD_step_group* group) {
  if (auto* step = dynamic_cast<Step*>(group->getCurrentStep())) step->setStatus(true);
}

// The child objects of a group that shows none in the navigator.
void ZR_EVTWIZ_no_child_objects(int* count, tag_t** objects);

// Shows the entered default clearance in the zone step's fifth item,
// "Clearance value for Component", and returns it.
double ZR_zone_step_show_default(MT_dialog_p dialog, int item);

// A new part file's name as the older new-part dialog gives it: ".prt"
// appended unless its last four characters are ".prt" in any case (a name
// of fewer than four characters always gets it).
std::string ZR_EVTWIZ_with_part_ending(const std::string& name);

// Releases an array of values the host handed out (null does nothing).
void ZR_EVTWIZ_free_values(double* values);

// Value callback of a zone step's "Default Clearance Value" field (its
// third item), the step as client data: the value goes into the fifth item
// and into every component's zone offset. `Step` keeps the offsets
// (askClearanceZoneOffset, setClearanceZoneOffset).
template <class Step>
void ZR_zone_step_apply_default_cb(MT_dialog_p dialog, int item, void* client) {
  const double value = ZR_zone_step_show_default(dialog, item);
  auto* step = static_cast<Step*>(client);
  int count = 0;
  double* offsets = nullptr;
  step->askClearanceZoneOffset(&count, &offsets);
  for (int i = 0; i < count; ++i) offsets[i] = value;
  step->setClearanceZoneOffset(count, offsets);
  ZR_EVTWIZ_free_values(offsets);
}
