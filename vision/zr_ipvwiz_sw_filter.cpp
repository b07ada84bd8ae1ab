// What the steering-wheel steps let the user pick: the object types and the
// prompt of each part of the wheel, and the rule that an object serves one
// part of the wheel only.
#include <algorithm>
#include <vector>

#include "host/error.h"
#include "host/ui.h"
#include "vision/zr_ipvwiz_sw_steps.h"

namespace {

using namespace Corvane;

// The curve triples are the default list for UpdateFilter, and the count of six set with them must
// match this array's length whenever an entry is added or removed.
const SEL_filter_triple_s kFilterCurves[] = {{70, 3, 1}, {3, -1, -1}, {5, -1, -1}, {6, -1, -1}, {7, -1, -1}, {9, -1, -1}};
const SEL_filter_triple_s kPoints[] = {{2, -1, -1}};
// Used for both the solid rim and the solid hub, and always passed with a count of 2.
const SEL_filter_triple_s kBodies[] = {{70, 0, 0}, {70, 0, 19}};

// Whether the see-through step is to take hub openings.
bool seeThruDefined(ZR_IPVWIZ_sw_group* group) {
  // If the step at the see-through index is not a see-through step, the cast gives null, define
  // stays 0 and the openings count as not defined. Only the value 1 counts as defined.
  auto* step = dynamic_cast<ZR_IPVWIZ_sw_seethru_step*>(group->getStepAtIndex(ZR_IPVWIZ_SW_SEETHRU_STEP));
  int define = 0;
  if (step) step->askDefineSeeThrHoles(&define);
  return define == 1;
}

}  // namespace

namespace Corvane {

// Picks the triples, their count and a prompt for the part. Parts the switch does not name keep
// the curve triples and set no prompt.
void ZR_IPVWIZ_sw_group::UpdateFilter(SW_GraphicType_t type) {
  SEL_selection_p selection = ZR_IPVWIZ_ask_selection();
  const SEL_filter_triple_s* triples = kFilterCurves;
  int count = 6;
  const char* prompt = nullptr;
  switch (type) {
    case SW_OUTER_RIM:
      prompt = "Select a closed loop of curves that defines the outer rim";
      break;
    case SW_INNER_RIM:
      prompt = "Select a closed loop of curves that defines the inner rim";
      break;
    case SW_RIM_SECTION:
      prompt = "Select a closed loop of curves that defines the rim section";
      break;
    case SW_CENTER_POINT:
      triples = kPoints;
      count = 1;
      prompt = "Define point for center of steering wheel";
      break;
    case SW_HUB_CURVES:
      prompt = "Select an open loop of curves that defines the hub";
      break;
    case SW_SEETHRU_HOLES:
      if (seeThruDefined(this)) {
        prompt = "Select the closed loops of curves that define the see-through holes";
      } else {
        // Nothing is selectable while the openings are not considered.
        triples = nullptr;
        count = 0;
        prompt = "Click next to continue";
      }
      break;
    case SW_SOLID_RIM:
      triples = kBodies;
      count = 2;
      prompt = "Select a solid that defines the steering wheel rim";
      break;
    case SW_SOLID_HUB:
      triples = kBodies;
      count = 2;
      prompt = "Select solids that define the steering wheel hub";
      break;
    default:
      break;
  }
  // Triples and count are always changed together. The empty case passes a count of 0 with
  // nullptr.
  SEL_enable_filter_triples(selection, count, triples);
  // In the default case the prompt stays null, so the prompt area is left as it was.
  if (prompt) mtPromptArea(prompt);
}

}  // namespace Corvane

// Returns 1 to accept and 0 to refuse. The step's own tags are asked of the group again on every
// call.
int ZR_IPVWIZ_sw_selection_filter(tag_t object, int, void* client) {
  auto* step = static_cast<WIZARD_step*>(client);
  ZR_IPVWIZ_sw_group* group = ipvsw::groupOf(step);
  const int type = ipvsw::graphicTypeOf(step);
  // A step of no graphic part gives -1, which skips the own-part test, so only the group's
  // Isselected answer decides.
  if (type >= 0) {
    std::vector<tag_t> own = ipvsw::storedTags(group, static_cast<SW_GraphicType_t>(type));
    // A match found here returns early, so the group's Isselected answer never refuses an object
    // of this step's own part.
    if (std::find(own.begin(), own.end(), object) != own.end()) return 1;
  }
  return group->Isselected(object) ? 0 : 1;
}

int ZR_IPVWIZ_sw_collector_filter(tag_t object, int, void* client) {
  int type = 0, subtype = 0;
  // A nonzero return code from the host raises an error instead of returning.
  if (int rc = RM_ask_entity_type_and_subtype(object, &type, &subtype)) ERROR_raise(rc);
  // The type found is passed on, and any nonzero answer becomes 1.
  return ZR_IPVWIZ_sw_selection_filter(object, type, client) != 0 ? 1 : 0;
}
