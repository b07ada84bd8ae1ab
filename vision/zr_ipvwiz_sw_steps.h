// What the steering-wheel group of the instrument panel visibility wizard
// and its steps share: the step's part of the wheel, the group's stored
// tags and collectors by part, the selection filters and the step checks.
#pragma once

#include <vector>

#include "vision/zr_ipvwiz_app.h"

namespace ipvsw {

using Corvane::SW_GraphicType_t;
using Corvane::ZR_IPVWIZ_sw_group;

ZR_IPVWIZ_sw_group* groupOf(Corvane::WIZARD_step* step);
// The part of the wheel a graphic step works on (its SWGraphicType); -1 for
// the type step and any step that is not a graphic step.
int graphicTypeOf(Corvane::WIZARD_step* step);
// The step's input check (its check_input); true for the type step.
bool checkStep(Corvane::WIZARD_step* step);

// The group's tags of a part, in order.
std::vector<tag_t> storedTags(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type);
void storeTags(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type, const std::vector<tag_t>& tags);
// The collector of a curve part (outer rim, inner rim, rim section, hub,
// see-through holes); 0 for the other parts, whose setter does nothing.
tag_t askCollector(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type);
void setCollector(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type, tag_t collector);

// Makes the dialog the application's current one (the navigator's jump
// ends it).
void setCurrentDialog(Corvane::WIZARD_step* step, MT_dialog_p dialog);

}  // namespace ipvsw

// The selection filter of the steering-wheel steps (client: the step): an
// object of the step's own part is accepted (so that it can be deselected),
// an object used for another part of the wheel is refused, the rest are
// accepted.
int ZR_IPVWIZ_sw_selection_filter(tag_t object, int type, void* client);
// The same rule for the selection collectors: the object's type is asked of
// the host first. Returns 1 or 0.
int ZR_IPVWIZ_sw_collector_filter(tag_t object, int type, void* client);
