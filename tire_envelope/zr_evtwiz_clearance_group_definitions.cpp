// The "Clearance Browser" group: the components and solid bodies the swept
// tire is checked against for clearance, kept in order.
#include <algorithm>
#include <vector>

#include "foundation/zr_wiz_registration.h"
#include "host/memory.h"
#include "host/om.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace Corvane {

namespace {

// Copies the tags held under id into a vector and frees the host array; a null array gives an
// empty vector, whatever count says.
std::vector<tag_t> clearanceHeld(const OM::Object* group, const OM::AttributeId& id) {
  int count = 0;
  tag_t* tags = nullptr;
  tessun::askTags(group, id, &count, &tags);
  std::vector<tag_t> held(tags, tags + (tags ? count : 0));
  SM_free(tags);
  return held;
}

// Reads the whole held list, adds the new tags at its end in the given order and writes the full
// list back. Duplicates are not filtered, so adding a held tag again holds it twice. A count of
// zero or less, or null tags, changes nothing.
void clearanceAppend(OM::Object* group, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  std::vector<tag_t> list = clearanceHeld(group, id);
  list.insert(list.end(), tags, tags + count);
  tessun::setTags(group, id, static_cast<int>(list.size()), list.data());
}

// Drops every held copy of any given tag and keeps the rest in order; for example, held {A,B,A,C}
// with {A} removed becomes {B,C}.
void clearanceRemove(OM::Object* group, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  const std::vector<tag_t> held = clearanceHeld(group, id);
  std::vector<tag_t> kept;
  for (tag_t t : held)
    if (std::find(tags, tags + count, t) == tags + count) kept.push_back(t);
  // Nothing matched, so the attribute is not rewritten.
  if (kept.size() == held.size()) return;
  tessun::setTags(group, id, static_cast<int>(kept.size()), kept.data());
}

// True only when the group and step indices reach a ZR_EVTWIZ_design_step whose status is set. A
// null app, a missing group or step, or a step of another type gives false.
bool clearanceStepDone(WIZARD_app* app, int group, int step) {
  WIZARD_step_group* g = app ? app->getGroupAtIndex(group) : nullptr;
  auto* s = g ? dynamic_cast<ZR_EVTWIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
  return s && s->askStatus();
}

}  // namespace

void ZR_EVTWIZ_clearance_group::addCompObjs(int count, const tag_t* tags) {
  clearanceAppend(this, CompObjsAttId, count, tags);
}

void ZR_EVTWIZ_clearance_group::addSolidObjs(int count, const tag_t* tags) {
  clearanceAppend(this, SolidObjsAttId, count, tags);
}

void ZR_EVTWIZ_clearance_group::removeCompObjs(int count, const tag_t* tags) {
  clearanceRemove(this, CompObjsAttId, count, tags);
}

void ZR_EVTWIZ_clearance_group::removeSolidObjs(int count, const tag_t* tags) {
  clearanceRemove(this, SolidObjsAttId, count, tags);
}

void ZR_EVTWIZ_clearance_group::apply() { ZR_group_apply_mark_step_done<ZR_EVTWIZ_design_step>(this); }

bool ZR_EVTWIZ_clearance_group::isAvailable() {
  WIZARD_app* app = askApp();
  auto* welcome = app ? dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0)) : nullptr;
  // The checks short-circuit: group 0 must be the welcome group with its step 0 done and the
  // clearance browser chosen, and step 1 of group 5 must be done.
  return welcome && clearanceStepDone(app, 0, 0) && welcome->askClearanceBrowser() && clearanceStepDone(app, 5, 1);
}

void ZR_EVTWIZ_clearance_group::askChildObjects(int* count, tag_t** objects) {
  ZR_EVTWIZ_no_child_objects(count, objects);
}

// The index is ignored, so every child node gets the same icon; the name below does the same.
const char* ZR_EVTWIZ_clearance_group::askChildNodeIcon(unsigned int) {
  return SM_string_copy("tire_clearance_sc.bmp");
}

char* ZR_EVTWIZ_clearance_group::askChildNodeName(unsigned int) { return SM_string_copy("Clearance"); }

}  // namespace Corvane
