// Routines the tire envelope wizard shares with the engine roll wizard: the
// tag search, the step bases' introduction lines, the group apply that marks
// the current step done, and the default-clearance callback of a zone step.
#pragma once

#include "host/model.h"
#include "host/ui.h"
#include "host/wizard.h"

// Whether `tag` is one of the first `count` entries of `tags`; false for a
// count of 0 or less.
bool ZR_is_tag_in_list(const tag_t* tags, int count, tag_t tag);

// Adds the step's first and second introduction line as dialog labels at
// `position` and the next position.
void ZR_EVTWIZ_draw_intro_lines(Corvane::WIZARD_step* step, MT_item_s* items, int position);
