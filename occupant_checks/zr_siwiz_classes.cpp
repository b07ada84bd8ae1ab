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

constexpr const char* kSiSchema = "Corvane::ZR_SIWIZ";

tessun::ClassSpec classSpec(const char* name, int* classId, unsigned int number, const char* parent,
                            OM::CreateCallback create, OM::SizeCallback size) {
  return {name, classId, number, tessun::kClassFlagsOrdinary, parent, kSiSchema, true, create, size};
}

// A run-time tag array into a caller's copy (host memory; null for none).
void askTags(const OM::Object* object, const OM::AttributeId& id, int* count, tag_t** tags) {
  *count = OM_ask_array_length(object, id);
  if (!tags) return;
  *tags = nullptr;
  if (*count <= 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*tags)[i] = OM_ask_tag_elem(object, id, i);
}

void setTags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count < 0) return;
  OM_set_array_length(object, id, count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(object, id, i, tags[i]);
}

ZR_WIZ_design_step* stepOf(WIZARD_step_group* group, int index) {
  return static_cast<ZR_WIZ_design_step*>(group->getStepAtIndex(index));
}

// The group's step the wizard shows, or its first.
int currentIndex(WIZARD_step_group* group) {
  WIZARD_step* current = group->askApp()->getCurrentStep();
  for (int i = 0; i < group->askNumSteps(); ++i)
    if (group->getStepAtIndex(i) == current) return i;
  return 0;
}

// Runs the step's check and marks the step visited with its answer.
template <class Step>
void applyChecked(WIZARD_step_group* group, int index) {
  auto* step = static_cast<Step*>(stepOf(group, index));
  step->setResult(step->check_input());
  step->setStatus(true);
}

// A data group is available once the first step of the group before it has
// its status set.
bool siPreviousVisited(WIZARD_step_group* group) {
  WIZARD_step_group* before = group->askApp()->getGroupAtIndex(group->askGroupNumber() - 1);
  return before && stepOf(before, 0)->askStatus();
}

}  // namespace

// ---- groups ---------------------------------------------------------------

ZR_DEFINE_PERSISTENT_CLASS(ZR_SIWIZ_wel_group, ZR_WIZ_step_group)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_SIWIZ_wel_group, 0x11, "Corvane::ZR_WIZ_step_group", kSiSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_SIWIZ_wel_group, WIZARD_step_group)

void ZR_SIWIZ_wel_group::apply() {
  auto* step = stepOf(this, currentIndex(this));
  step->setStatus(true);
  step->setResult(true);
}
bool ZR_SIWIZ_wel_group::isAvailable() { return true; }
int ZR_SIWIZ_wel_group::askNumMb3Actions() { return 0; }
WIZ_wiznav_3mb_action_s* ZR_SIWIZ_wel_group::askMb3Actions() { return nullptr; }

#define ZR_SIWIZ_DATA_GROUP(Group)                                                                \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group)                                            \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)                                               \
  bool Group::isAvailable() { return siPreviousVisited(this); }                                   \
  int Group::askNumMb3Actions() { return 1; }                                                     \
  WIZ_wiznav_3mb_action_s* Group::askMb3Actions() { return ZR_SIWIZ_group_edit_actions(this); }

ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_tire_group)
ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_bdface_group)
ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_bkface_group)
ZR_SIWIZ_DATA_GROUP(ZR_SIWIZ_display_group)

#undef ZR_SIWIZ_DATA_GROUP

void ZR_SIWIZ_tire_group::apply() { applyChecked<ZR_SIWIZ_tire_step>(this, 0); }
void ZR_SIWIZ_bdface_group::apply() { applyChecked<ZR_SIWIZ_bdface_step>(this, 0); }
void ZR_SIWIZ_bkface_group::apply() { applyChecked<ZR_SIWIZ_bkface_step>(this, 0); }
void ZR_SIWIZ_display_group::apply() {
  if (currentIndex(this) == 1) applyChecked<ZR_SIWIZ_option2_step>(this, 1);
  else applyChecked<ZR_SIWIZ_option1_step>(this, 0);
}

// Tyre data.
OM::AttributeId ZR_SIWIZ_tire_group::tire_dataAttId;
OM::AttributeId ZR_SIWIZ_tire_group::center_pointAttId;
OM::AttributeId ZR_SIWIZ_tire_group::CenterPointIDAttId;

void ZR_SIWIZ_tire_group::registerClass() {
  using G = ZR_SIWIZ_tire_group;
  static OM::ClassAttributeStruct table[3];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&tire_dataAttId, "tire_data", 0x2, OM::kReal, tessun::kAttFlagsValue, ZR_MEMBER_OFFSET(G, tire_data), 5,
       nullptr},
      {&center_pointAttId, "center_point", 0x3, OM::kReal, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(G, center_point), 3, nullptr},
      {&CenterPointIDAttId, "CenterPointID", 0x4, OM::kTag, tessun::kAttFlagsTag, ZR_MEMBER_OFFSET(G, CenterPointID),
       0, nullptr},
  };
  registrant = tessun::registerClass(classSpec("Corvane::ZR_SIWIZ_tire_group", &ZR_SIWIZ_tire_groupClassId, 0x12,
                                               "Corvane::ZR_WIZ_step_group", CreateZR_SIWIZ_tire_groupCallback,
                                               SizeOfZR_SIWIZ_tire_groupCallback),
                                     rows, 3, table, filled);
}

void ZR_SIWIZ_tire_group::askTireData(int index, double* value) {
  if (index >= 0 && index < kTireDataCount) *value = OM_ask_real_elem(this, tire_dataAttId, index);
}
void ZR_SIWIZ_tire_group::setTireData(int index, double value) {
  if (index >= 0 && index < kTireDataCount) OM_set_real_elem(this, tire_dataAttId, index, value);
}
void ZR_SIWIZ_tire_group::askCenterPoint(double point[3]) {
  for (int i = 0; i < 3; ++i) point[i] = OM_ask_real_elem(this, center_pointAttId, i);
}
void ZR_SIWIZ_tire_group::setCenterPoint(const double point[3]) {
  for (int i = 0; i < 3; ++i) OM_set_real_elem(this, center_pointAttId, i, point[i]);
}
void ZR_SIWIZ_tire_group::askCenterPointID(tag_t* point) { *point = OM_ask_tag(this, CenterPointIDAttId); }
void ZR_SIWIZ_tire_group::setCenterPointID(tag_t point) { OM_set_tag(this, CenterPointIDAttId, point); }

// Body faces.
OM::AttributeId ZR_SIWIZ_bdface_group::bdFacesAttId;
OM::AttributeId ZR_SIWIZ_bdface_group::bdFaceCollectorAttId;

void ZR_SIWIZ_bdface_group::registerClass() {
  using G = ZR_SIWIZ_bdface_group;
  static OM::ClassAttributeStruct table[2];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&bdFacesAttId, "bdFaces", 0x5, OM::kTag, tessun::kAttFlagsTagArray, ZR_MEMBER_OFFSET(G, bdFaces),
       OM::kRuntimeArray, nullptr},
      {&bdFaceCollectorAttId, "bdFaceCollector", 0x6, OM::kTag, tessun::kAttFlagsTag,
       ZR_MEMBER_OFFSET(G, bdFaceCollector), 0, nullptr},
  };
  registrant = tessun::registerClass(classSpec("Corvane::ZR_SIWIZ_bdface_group", &ZR_SIWIZ_bdface_groupClassId,
                                               0x13, "Corvane::ZR_WIZ_step_group",
                                               CreateZR_SIWIZ_bdface_groupCallback,
                                               SizeOfZR_SIWIZ_bdface_groupCallback),
                                     rows, 2, table, filled);
}

void ZR_SIWIZ_bdface_group::askbdFaces(int* count, tag_t** tags) { askTags(this, bdFacesAttId, count, tags); }
void ZR_SIWIZ_bdface_group::setbdFaces(int count, const tag_t* tags) { setTags(this, bdFacesAttId, count, tags); }
void ZR_SIWIZ_bdface_group::askbdFaceCollector(tag_t* collector) { *collector = OM_ask_tag(this, bdFaceCollectorAttId); }
void ZR_SIWIZ_bdface_group::setbdFaceCollector(tag_t collector) { OM_set_tag(this, bdFaceCollectorAttId, collector); }

// Blocking faces.
OM::AttributeId ZR_SIWIZ_bkface_group::ContourAngleAttId;
OM::AttributeId ZR_SIWIZ_bkface_group::bkFacesAttId;
OM::AttributeId ZR_SIWIZ_bkface_group::BlockOptionsAttId;
OM::AttributeId ZR_SIWIZ_bkface_group::bkFaceCollectorAttId;

void ZR_SIWIZ_bkface_group::registerClass() {
  using G = ZR_SIWIZ_bkface_group;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&ContourAngleAttId, "ContourAngle", 0x8, OM::kReal, tessun::kAttFlagsValue, ZR_MEMBER_OFFSET(G, ContourAngle),
       0, nullptr},
      {&bkFacesAttId, "bkFaces", 0x9, OM::kTag, tessun::kAttFlagsTagArray, ZR_MEMBER_OFFSET(G, bkFaces),
       OM::kRuntimeArray, nullptr},
      {&BlockOptionsAttId, "BlockOptions", 0x7, OM::kInteger, tessun::kAttFlagsValue,
       ZR_MEMBER_OFFSET(G, BlockOptions), 2, nullptr},
      {&bkFaceCollectorAttId, "bkFaceCollector", 0xa, OM::kTag, tessun::kAttFlagsTag,
       ZR_MEMBER_OFFSET(G, bkFaceCollector), 0, nullptr},
  };
  registrant = tessun::registerClass(classSpec("Corvane::ZR_SIWIZ_bkface_group", &ZR_SIWIZ_bkface_groupClassId,
                                               0x14, "Corvane::ZR_WIZ_step_group",
                                               CreateZR_SIWIZ_bkface_groupCallback,
                                               SizeOfZR_SIWIZ_bkface_groupCallback),
                                     rows, 4, table, filled);
}

void ZR_SIWIZ_bkface_group::askBlockOptions(int index, int* value) {
  if (index == 0 || index == 1) *value = OM_ask_int_elem(this, BlockOptionsAttId, index);
}
void ZR_SIWIZ_bkface_group::setBlockOptions(int index, int value) {
  if (index == 0 || index == 1) OM_set_int_elem(this, BlockOptionsAttId, index, value);
}
void ZR_SIWIZ_bkface_group::askbkFaces(int* count, tag_t** tags) { askTags(this, bkFacesAttId, count, tags); }
void ZR_SIWIZ_bkface_group::setbkFaces(int count, const tag_t* tags) { setTags(this, bkFacesAttId, count, tags); }
void ZR_SIWIZ_bkface_group::askContourAngle(double* angle) { *angle = OM_ask_real(this, ContourAngleAttId); }
void ZR_SIWIZ_bkface_group::setContourAngle(double angle) { OM_set_real(this, ContourAngleAttId, angle); }
void ZR_SIWIZ_bkface_group::askbkFaceCollector(tag_t* collector) { *collector = OM_ask_tag(this, bkFaceCollectorAttId); }
void ZR_SIWIZ_bkface_group::setbkFaceCollector(tag_t collector) { OM_set_tag(this, bkFaceCollectorAttId, collector); }

// Output options.
OM::AttributeId ZR_SIWIZ_display_group::Min_lenAttId;
OM::AttributeId ZR_SIWIZ_display_group::color_arrayAttId;
OM::AttributeId ZR_SIWIZ_display_group::output_option1AttId;
OM::AttributeId ZR_SIWIZ_display_group::output_option2AttId;
OM::AttributeId ZR_SIWIZ_display_group::angle_arrayAttId;

void ZR_SIWIZ_display_group::registerClass() {
  using G = ZR_SIWIZ_display_group;
  static OM::ClassAttributeStruct table[5];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&Min_lenAttId, "Min_len", 0xc, OM::kReal, value, ZR_MEMBER_OFFSET(G, Min_len), 0, nullptr},
      {&color_arrayAttId, "color_array", 0xf, OM::kInteger, tessun::kAttFlagsString, ZR_MEMBER_OFFSET(G, color_array),
       OM::kRuntimeArray, nullptr},
      {&output_option1AttId, "output_option1", 0xb, OM::kInteger, value, ZR_MEMBER_OFFSET(G, output_option1), 3,
       nullptr},
      {&output_option2AttId, "output_option2", 0xd, OM::kInteger, value, ZR_MEMBER_OFFSET(G, output_option2), 2,
       nullptr},
      {&angle_arrayAttId, "angle_array", 0xe, OM::kInteger, value, ZR_MEMBER_OFFSET(G, angle_array), 3, nullptr},
  };
  registrant = tessun::registerClass(classSpec("Corvane::ZR_SIWIZ_display_group", &ZR_SIWIZ_display_groupClassId,
                                               0x15, "Corvane::ZR_WIZ_step_group",
                                               CreateZR_SIWIZ_display_groupCallback,
                                               SizeOfZR_SIWIZ_display_groupCallback),
                                     rows, 5, table, filled);
}

void ZR_SIWIZ_display_group::askOption1(int index, int* value) {
  if (index >= 0 && index < 3) *value = OM_ask_int_elem(this, output_option1AttId, index);
}
void ZR_SIWIZ_display_group::setOption1(int index, int value) {
  if (index >= 0 && index < 3) OM_set_int_elem(this, output_option1AttId, index, value);
}
void ZR_SIWIZ_display_group::askMinLen(double* value) { *value = OM_ask_real(this, Min_lenAttId); }
void ZR_SIWIZ_display_group::setMinLen(double value) { OM_set_real(this, Min_lenAttId, value); }
void ZR_SIWIZ_display_group::askOption2(int index, int* value) {
  if (index == 0 || index == 1) *value = OM_ask_int_elem(this, output_option2AttId, index);
}
void ZR_SIWIZ_display_group::setOption2(int index, int value) {
  if (index == 0 || index == 1) OM_set_int_elem(this, output_option2AttId, index, value);
}
void ZR_SIWIZ_display_group::askColor(int* count, int** colors) {
  *count = OM_ask_array_length(this, color_arrayAttId);
  *colors = nullptr;
  if (*count <= 0) return;
  *colors = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*colors)[i] = OM_ask_int_elem(this, color_arrayAttId, i);
}
void ZR_SIWIZ_display_group::setColor(int count, const int* colors) {
  if (count < 0) return;
  OM_set_array_length(this, color_arrayAttId, count);
  for (int i = 0; i < count; ++i) OM_set_int_elem(this, color_arrayAttId, i, colors[i]);
}
void ZR_SIWIZ_display_group::askAngle(int index, int* value) {
  if (index >= 0 && index < 3) *value = OM_ask_int_elem(this, angle_arrayAttId, index);
}
void ZR_SIWIZ_display_group::setAngle(int index, int value) {
  if (index >= 0 && index < 3) OM_set_int_elem(this, angle_arrayAttId, index, value);
}

// ---- steps ----------------------------------------------------------------

#define ZR_SIWIZ_STEP(Step, Number)                                                    \
  ZR_DEFINE_PERSISTENT_CLASS(Step, ZR_WIZ_design_step)                                 \
  ZR_DEFINE_PLAIN_REGISTRATION(Step, Number, "Corvane::ZR_WIZ_design_step", kSiSchema) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

ZR_SIWIZ_STEP(ZR_SIWIZ_welcome_step, 0x16)
ZR_SIWIZ_STEP(ZR_SIWIZ_tire_step, 0x17)
ZR_SIWIZ_STEP(ZR_SIWIZ_bdface_step, 0x18)
ZR_SIWIZ_STEP(ZR_SIWIZ_bkface_step, 0x19)
ZR_SIWIZ_STEP(ZR_SIWIZ_option1_step, 0x1a)
ZR_SIWIZ_STEP(ZR_SIWIZ_option2_step, 0x1b)

#undef ZR_SIWIZ_STEP

namespace {
struct SiClassRegistrar {
  SiClassRegistrar() {
    OM::AttributeId* const ids[] = {
        &ZR_SIWIZ_tire_group::tire_dataAttId,          &ZR_SIWIZ_tire_group::center_pointAttId,
        &ZR_SIWIZ_tire_group::CenterPointIDAttId,      &ZR_SIWIZ_bdface_group::bdFacesAttId,
        &ZR_SIWIZ_bdface_group::bdFaceCollectorAttId,  &ZR_SIWIZ_bkface_group::ContourAngleAttId,
        &ZR_SIWIZ_bkface_group::bkFacesAttId,          &ZR_SIWIZ_bkface_group::BlockOptionsAttId,
        &ZR_SIWIZ_bkface_group::bkFaceCollectorAttId,  &ZR_SIWIZ_display_group::Min_lenAttId,
        &ZR_SIWIZ_display_group::color_arrayAttId,     &ZR_SIWIZ_display_group::output_option1AttId,
        &ZR_SIWIZ_display_group::output_option2AttId,  &ZR_SIWIZ_display_group::angle_arrayAttId};
    tessun::resetAttributeIds(ids, static_cast<int>(sizeof ids / sizeof ids[0]));
    ZR_SIWIZ_wel_group::registerClass();
    ZR_SIWIZ_tire_group::registerClass();
    ZR_SIWIZ_bdface_group::registerClass();
    ZR_SIWIZ_bkface_group::registerClass();
    ZR_SIWIZ_display_group::registerClass();
    ZR_SIWIZ_welcome_step::registerClass();
    ZR_SIWIZ_tire_step::registerClass();
    ZR_SIWIZ_bdface_step::registerClass();
    ZR_SIWIZ_bkface_step::registerClass();
    ZR_SIWIZ_option1_step::registerClass();
    ZR_SIWIZ_option2_step::registerClass();
  }
} siClassRegistrar;
}  // namespace

}  // namespace Corvane
