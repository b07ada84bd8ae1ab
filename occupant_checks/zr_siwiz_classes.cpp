// Registration, stored values, factories and group behaviour of the stone
// impingement wizard's groups and steps. Every class registers at load under
// the ZR_SIWIZ schema, with its unqualified name and the unqualified schema
// as the older names.
#include "occupant_checks/zr_siwiz_classes.h"

#include <algorithm>

#include "host/memory.h"
#include "occupant_checks/zr_siwiz_app.h"

namespace Corvane {

namespace {

// The schema every group and step of this wizard registers under; it is passed to each class and
// step definition below.
constexpr const char* kSiSchema = "Corvane::ZR_SIWIZ";

// Replaces the whole tag list: the array is resized to count first, so a shorter list drops the
// old tail. A negative count leaves the stored list as it was, and a count of 0 empties it without
// reading tags.
void setTags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count < 0) return;
  OM_set_array_length(object, id, count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(object, id, i, tags[i]);
}

// The group's step at index, cast to the design-step base that every step of this wizard derives
// from.
ZR_WIZ_design_step* stepOf(WIZARD_step_group* group, int index) {
  return static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(index));
}

// The group's step the wizard shows, or its first.
int currentIndex(WIZARD_step_group* group) {
  // Compares the wizard's current step by identity with each of the group's steps; when the shown
  // step belongs to another group, index 0 is returned.
  WIZARD_step* current = group->askApp()->getCurrentStep();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == current) return i;
  return 0;
}

// Runs the step's check and marks the step visited with its answer.
template <class Step>
void applyChecked(WIZARD_step_group* group, int index) {
  auto* step = static_cast<Step*>(stepOf(group, index));
  // check_input shows any error itself. Its answer is stored as the step's result, then the step
  // is marked visited whether or not it passed.
  step->setResult(step->check_input());
  step->setStatus(true);
}

// A data group is available once the first step of the group before it has
// its status set.
bool siPreviousVisited(WIZARD_step_group* group) {
  // Groups are looked up by their number minus one. When no group exists before this one, the null
  // answer makes it unavailable; only step 0 of the group before is looked at.
  WIZARD_step_group* before = group->askApp()->getGroupAtIndex(group->askGroupNumber() - 1);
  return before && stepOf(before, 0)->askStatus();
}

}  // namespace

// ---- groups ---------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_SIWIZ_wel_group, ZR_WIZ_step_group, 0x11, "Corvane::ZR_WIZ_step_group", kSiSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_SIWIZ_wel_group, WIZARD_step_group)

void ZR_SIWIZ_wel_group::apply() {
  // The welcome group has nothing to check, so the shown step (or step 0) is marked visited and
  // passed unconditionally.
  auto* step = stepOf(this, currentIndex(this));
  step->setStatus(true);
  step->setResult(true);
}
// Always available, and it offers the navigator no actions.
bool ZR_SIWIZ_wel_group::isAvailable() { return true; }
int ZR_SIWIZ_wel_group::askNumMb3Actions() { return 0; }
WIZ_wiznav_3mb_action_s* ZR_SIWIZ_wel_group::askMb3Actions() { return nullptr; }

// Defines a data group's class and factory and its shared behaviour. The group becomes available
// only once the group before it has been visited, and it offers one navigator action, the edit
// actions the app builds for it.
#define ZR_SIWIZ_DATA_GROUP(Group, Number)                                                      \
  ZR_DEFINE_CLASS(Group, ZR_WIZ_step_group, Number, "Corvane::ZR_WIZ_step_group", kSiSchema)    \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)                                             \
  bool Group::isAvailable() { return siPreviousVisited(this); }                                 \
  int Group::askNumMb3Actions() { return 1; }                                                   \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_SIWIZ_group_edit_actions(this); }

// The four data groups; each gets its own apply below, because each checks a different step type.
ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_tire_group, 0x12)
ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_bdface_group, 0x13)
ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_bkface_group, 0x14)
ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_display_group, 0x15)

#undef ZR_SIWIZ_DATA_GROUP

void ZR_SIWIZ_tire_group::apply() { applyChecked<ZR_SIWIZ_tire_step>(this, 0); }
void ZR_SIWIZ_bdface_group::apply() { applyChecked<ZR_SIWIZ_bdface_step>(this, 0); }
void ZR_SIWIZ_bkface_group::apply() { applyChecked<ZR_SIWIZ_bkface_step>(this, 0); }
// The display group holds two steps. When the wizard shows step 1, the second option step is
// checked; otherwise step 0 is checked, including when the shown step belongs to another group.
void ZR_SIWIZ_display_group::apply() {
  if (currentIndex(this) == 1) applyChecked<ZR_SIWIZ_option2_step>(this, 1);
  else applyChecked<ZR_SIWIZ_option1_step>(this, 0);
}

// Tyre data.
void ZR_SIWIZ_tire_group::askTireData(int index, double* value) {
  // An out-of-range index leaves *value untouched, so callers should initialise it.
  if (index >= 0 && index < kTireDataCount) *value = OM_ask_real_elem(this, tire_dataAttId, index);
}
void ZR_SIWIZ_tire_group::setTireData(int index, double value) {
  if (index >= 0 && index < kTireDataCount) OM_set_real_elem(this, tire_dataAttId, index, value);
}

// Body faces.
void ZR_SIWIZ_bdface_group::askbdFaces(int* count, tag_t** tags) { tessun::askTags(this, bdFacesAttId, count, tags); }
// Delegates to setTags, so a negative count keeps the stored body faces.
void ZR_SIWIZ_bdface_group::setbdFaces(int count, const tag_t* tags) { setTags(this, bdFacesAttId, count, tags); }

// Blocking faces.
void ZR_SIWIZ_bkface_group::askBlockOptions(int index, int* value) {
  // Only the two option slots exist; any other index leaves *value as it was.
  if (index == 0 || index == 1) *value = OM_ask_int_elem(this, BlockOptionsAttId, index);
}
void ZR_SIWIZ_bkface_group::setBlockOptions(int index, int value) {
  if (index == 0 || index == 1) OM_set_int_elem(this, BlockOptionsAttId, index, value);
}
void ZR_SIWIZ_bkface_group::askbkFaces(int* count, tag_t** tags) { tessun::askTags(this, bkFacesAttId, count, tags); }
void ZR_SIWIZ_bkface_group::setbkFaces(int count, const tag_t* tags) { setTags(this, bkFacesAttId, count, tags); }

// Output options.
void ZR_SIWIZ_display_group::askOption1(int index, int* value) {
  // Indices 0 to 2 are use minimum length, stone paths and outer tyre curves; other indices leave
  // *value unchanged.
  if (index >= 0 && index < 3) *value = OM_ask_int_elem(this, output_option1AttId, index);
}
void ZR_SIWIZ_display_group::setOption1(int index, int value) {
  if (index >= 0 && index < 3) OM_set_int_elem(this, output_option1AttId, index, value);
}
void ZR_SIWIZ_display_group::askOption2(int index, int* value) {
  if (index == 0 || index == 1) *value = OM_ask_int_elem(this, output_option2AttId, index);
}
void ZR_SIWIZ_display_group::setOption2(int index, int value) {
  if (index == 0 || index == 1) OM_set_int_elem(this, output_option2AttId, index, value);
}
void ZR_SIWIZ_display_group::askColor(int* count, int** colors) {
  *count = OM_ask_array_length(this, color_arrayAttId);
  *colors = nullptr;
  // With no stored colours, *colors stays null and there is nothing to free. Otherwise the caller
  // owns the SM_alloc copy.
  if (*count <= 0) return;
  *colors = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*colors)[i] = OM_ask_int_elem(this, color_arrayAttId, i);
}
void ZR_SIWIZ_display_group::setColor(int count, const int* colors) {
  // Like setTags: the array is resized first, then count entries are copied from colors.
  if (count < 0) return;
  OM_set_array_length(this, color_arrayAttId, count);
  for (int i = 0; i < count; ++i) OM_set_int_elem(this, color_arrayAttId, i, colors[i]);
}
void ZR_SIWIZ_display_group::askAngle(int index, int* value) {
  // Indices are 0 start, 1 end and 2 increment; other indices leave *value unchanged.
  if (index >= 0 && index < 3) *value = OM_ask_int_elem(this, angle_arrayAttId, index);
}
void ZR_SIWIZ_display_group::setAngle(int index, int value) {
  if (index >= 0 && index < 3) OM_set_int_elem(this, angle_arrayAttId, index, value);
}

// ---- steps ----------------------------------------------------------------


ZR_DEFINE_STEP_CLASS(ZR_SIWIZ_welcome_step, 0x16, kSiSchema)
ZR_DEFINE_STEP_CLASS(ZR_SIWIZ_tire_step, 0x17, kSiSchema)
ZR_DEFINE_STEP_CLASS(ZR_SIWIZ_bdface_step, 0x18, kSiSchema)
ZR_DEFINE_STEP_CLASS(ZR_SIWIZ_bkface_step, 0x19, kSiSchema)
ZR_DEFINE_STEP_CLASS(ZR_SIWIZ_option1_step, 0x1a, kSiSchema)
ZR_DEFINE_STEP_CLASS(ZR_SIWIZ_option2_step, 0x1b, kSiSchema)


namespace {
// Constructing this object at load registers the five groups and six steps defined in this file.
const tessun::ClassRegistrar<ZR_SIWIZ_wel_group, ZR_SIWIZ_tire_group, ZR_SIWIZ_bdface_group, ZR_SIWIZ_bkface_group,
                             ZR_SIWIZ_display_group, ZR_SIWIZ_welcome_step, ZR_SIWIZ_tire_step, ZR_SIWIZ_bdface_step,
                             ZR_SIWIZ_bkface_step, ZR_SIWIZ_option1_step, ZR_SIWIZ_option2_step>
    siClassRegistrar;
}  // namespace

}  // namespace Corvane
