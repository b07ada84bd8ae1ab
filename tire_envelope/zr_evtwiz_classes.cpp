// Registration, factories and hand-written accessors of the tire envelope
// wizard's classes. The classes register at load in the order of their
// class numbers, each parent before its children.
#include "tire_envelope/zr_evtwiz_classes.h"

#include <algorithm>
#include <vector>

#include "host/filenew.h"
#include "host/memory.h"
#include "tire_envelope/zr_evtwiz_shared.h"

namespace Corvane {

namespace {
constexpr const char* kEvtSchema = "Corvane::ZR_EVTWIZ";
constexpr const char* kEvtGroupBase = "Corvane::ZR_EVTWIZ_step_group";
constexpr const char* kEvtStepBase = "Corvane::ZR_EVTWIZ_design_step";
}  // namespace

// ---- registration and factories -----------------------------------------------

ZR_DEFINE_CLASS(ZR_EVTWIZ_app, ZR_WIZ_app, 0x6c, "Corvane::ZR_WIZ_app", kEvtSchema)

ZR_EVTWIZ_app* ZR_EVTWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObject<ZR_EVTWIZ_app>(ZR_EVTWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

ZR_DEFINE_CLASS(ZR_EVTWIZ_step_group, WIZARD_step_group, 0x6d, "Corvane::WIZARD_step_group", kEvtSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_EVTWIZ_step_group, WIZARD_step_group)

#define ZR_EVTWIZ_DEFINE_GROUP(Group, Number)                                  \
  ZR_DEFINE_CLASS(Group, ZR_EVTWIZ_step_group, Number, kEvtGroupBase, kEvtSchema) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_wel_group, 0x6e)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_study_group, 0x6f)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_obj_group, 0x70)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_motion_group, 0x71)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_envelope_group, 0x72)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_analysis_group, 0x73)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_clearance_group, 0x74)
ZR_EVTWIZ_DEFINE_GROUP(ZR_EVTWIZ_check_group, 0x75)
#undef ZR_EVTWIZ_DEFINE_GROUP

// The step base is never created on its own: no size callback, no factory.
ZR_DEFINE_CLASS_SIZED(ZR_EVTWIZ_design_step, WIZARD_step, 0x76, tessun::kClassFlagsStepBase, "Corvane::WIZARD_step",
                      kEvtSchema, true, nullptr)

#define ZR_EVTWIZ_DEFINE_STEP(Step, Number)                                       \
  ZR_DEFINE_CLASS(Step, ZR_EVTWIZ_design_step, Number, kEvtStepBase, kEvtSchema) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_EVTWIZ_design_step)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_welcome_step, 0x77)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_comment_step, 0x78)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_part_step, 0x79)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_master_step, 0x7a)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_format_step, 0x7b)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_object_step, 0x7c)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_csys_step, 0x7d)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_profile_step, 0x7e)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_wheel_step, 0x7f)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_motion_step, 0x80)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_selection_step, 0x81)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_template_step, 0x82)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_option_step, 0x83)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_stabilizer_step, 0x84)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_spindle_step, 0x85)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_spinlines_step, 0x86)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_choose_step, 0x87)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_driver_step, 0x88)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_smooth_step, 0x89)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_angle_step, 0x8a)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_offset_step, 0x8b)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_tirebody_step, 0x8c)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_position_step, 0x8d)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_clearance_step, 0x8e)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_zone_step, 0x8f)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_check_step, 0x90)
ZR_EVTWIZ_DEFINE_STEP(ZR_EVTWIZ_finish_step, 0x91)
#undef ZR_EVTWIZ_DEFINE_STEP

namespace {
const tessun::ClassRegistrar<
    ZR_EVTWIZ_app, ZR_EVTWIZ_step_group, ZR_EVTWIZ_wel_group, ZR_EVTWIZ_study_group, ZR_EVTWIZ_obj_group,
    ZR_EVTWIZ_motion_group, ZR_EVTWIZ_envelope_group, ZR_EVTWIZ_analysis_group, ZR_EVTWIZ_clearance_group,
    ZR_EVTWIZ_check_group, ZR_EVTWIZ_design_step, ZR_EVTWIZ_welcome_step, ZR_EVTWIZ_comment_step,
    ZR_EVTWIZ_part_step, ZR_EVTWIZ_master_step, ZR_EVTWIZ_format_step, ZR_EVTWIZ_object_step,
    ZR_EVTWIZ_csys_step, ZR_EVTWIZ_profile_step, ZR_EVTWIZ_wheel_step, ZR_EVTWIZ_motion_step,
    ZR_EVTWIZ_selection_step, ZR_EVTWIZ_template_step, ZR_EVTWIZ_option_step, ZR_EVTWIZ_stabilizer_step,
    ZR_EVTWIZ_spindle_step, ZR_EVTWIZ_spinlines_step, ZR_EVTWIZ_choose_step, ZR_EVTWIZ_driver_step,
    ZR_EVTWIZ_smooth_step, ZR_EVTWIZ_angle_step, ZR_EVTWIZ_offset_step, ZR_EVTWIZ_tirebody_step,
    ZR_EVTWIZ_position_step, ZR_EVTWIZ_clearance_step, ZR_EVTWIZ_zone_step, ZR_EVTWIZ_check_step,
    ZR_EVTWIZ_finish_step>
    evtwizClasses;

// A stored string array as new copies: the count, and the texts when there
// is any (otherwise *texts is left as it was).
void askStoredTexts(const OM::Object* object, const OM::AttributeId& id, int* count, char*** texts) {
  *count = OM_ask_strings(object, id, texts);
}
}  // namespace

// ---- application --------------------------------------------------------------

void ZR_EVTWIZ_app::init_object(const char* title, const char* label, const char* smallBitmap,
                                const char* bannerBitmap) {
  ZR_WIZ_app::init_object(title, label, smallBitmap, bannerBitmap);
}

void ZR_EVTWIZ_app::askCleanTags(int* count, tag_t** tags) {
  *count = OM_ask_array_length(this, CleanTagsAttId);
  if (*count > 0 && tags) tessun::askTags(this, CleanTagsAttId, count, tags);
}

void ZR_EVTWIZ_app::setCleanTags(int count, const tag_t* tags) {
  if (count <= 0) return;
  tessun::setTags(this, CleanTagsAttId, count, tags);
}

void ZR_EVTWIZ_app::addCleanTags(int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  int held = OM_ask_array_length(this, CleanTagsAttId);
  std::vector<tag_t> list;
  for (int i = 0; i < held; ++i) list.push_back(OM_ask_tag_elem(this, CleanTagsAttId, i));
  const std::vector<tag_t> before = list;
  for (int i = 0; i < count; ++i)
    if (std::find(before.begin(), before.end(), tags[i]) == before.end()) list.push_back(tags[i]);
  if (list.size() == before.size()) return;
  tessun::setTags(this, CleanTagsAttId, static_cast<int>(list.size()), list.data());
}

void ZR_EVTWIZ_app::clearCleanTags() { OM_set_array_length(this, CleanTagsAttId, 0); }

// ---- groups -------------------------------------------------------------------

WIZ_wiznav_child_node_data_s* ZR_EVTWIZ_step_group::addChildNode(unsigned int index) {
  auto* node = static_cast<WIZ_wiznav_child_node_data_s*>(SM_alloc_persistent(sizeof(WIZ_wiznav_child_node_data_s)));
  WIZNAV_init_wiznav_child_data(node);
  try {
    node->name = askChildNodeName(index);
    node->icon = askChildNodeIcon(index);
    node->childIndex = index;
    node->numLeafMb3Actions = askNumLeafMb3Actions();
    node->leafMb3Actions = askLeafMb3Actions(index);
  } catch (...) {
    // A host error while the node is filled: nobody has it yet.
    SM_free(node->name);
    SM_free(const_cast<char*>(node->icon));
    SM_free(node);
    throw;
  }
  return node;
}

char* ZR_EVTWIZ_step_group::askChildNodeName(unsigned int) { return nullptr; }

void ZR_EVTWIZ_step_group::askChildObjects(int* count, tag_t** objects) { ZR_EVTWIZ_no_child_objects(count, objects); }

void ZR_EVTWIZ_wel_group::askComment(int* count, char*** lines) {
  askStoredTexts(this, CommentAttId, count, lines);
}

void ZR_EVTWIZ_wel_group::setComment(int count, const char* const* lines) {
  OM_set_strings(this, CommentAttId, count, lines);
}

void ZR_EVTWIZ_obj_group::clearProfileCurves() { OM_set_array_length(this, ProfileCurvesAttId, 0); }

void ZR_EVTWIZ_obj_group::removeTireObjs(int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  int held = OM_ask_array_length(this, TireObjsAttId);
  std::vector<tag_t> kept;
  for (int i = 0; i < held; ++i) {
    tag_t t = OM_ask_tag_elem(this, TireObjsAttId, i);
    if (std::find(tags, tags + count, t) == tags + count) kept.push_back(t);
  }
  if (static_cast<int>(kept.size()) == held) return;
  tessun::setTags(this, TireObjsAttId, static_cast<int>(kept.size()), kept.data());
}

void ZR_EVTWIZ_motion_group::askSpindlesHandle(int* count, char*** handles) {
  askStoredTexts(this, SpindlesHandleAttId, count, handles);
}

void ZR_EVTWIZ_motion_group::setSpindlesHandle(int count, const char* const* handles) {
  OM_set_strings(this, SpindlesHandleAttId, count, handles);
}

// ---- steps --------------------------------------------------------------------

void ZR_EVTWIZ_design_step::init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1,
                                        int setting2, bool flag, int setting3, const char** intro,
                                        int introCount) {
  WIZARD_step::init_object(app, label, bitmap, setting1, setting2, flag, setting3, intro, introCount);
}

void ZR_EVTWIZ_design_step::drawIntroArea(MT_item_s* items, int position) {
  ZR_EVTWIZ_draw_intro_lines(this, items, position);
}

bool ZR_EVTWIZ_design_step::isAppEdit() {
  WIZARD_step_group* group = askGroup();
  auto* app = group ? dynamic_cast<ZR_WIZ_app*>(group->askApp()) : nullptr;
  return app && app->isEdit();
}

Vestibel::FileNewUiType* ZR_EVTWIZ_part_step::GetFileNewUi() const {
  return static_cast<Vestibel::FileNewUiType*>(fileNewUi);
}

void ZR_EVTWIZ_part_step::SetFileNewUi(Vestibel::FileNewUiType* value) {
  OM_set_one_way_pointer(this, fileNewUiAttId, value);
}

Vestibel::FileNewUiType* ZR_EVTWIZ_tirebody_step::GetFileNewUi() const {
  return static_cast<Vestibel::FileNewUiType*>(fileNewUi);
}

void ZR_EVTWIZ_tirebody_step::SetFileNewUi(Vestibel::FileNewUiType* value) {
  OM_set_one_way_pointer(this, fileNewUiAttId, value);
}

void ZR_EVTWIZ_spinlines_step::askSpinLinesHandle(int* count, char*** handles) {
  askStoredTexts(this, SpinLinesHandleAttId, count, handles);
}

void ZR_EVTWIZ_spinlines_step::setSpinLinesHandle(int count, const char* const* handles) {
  OM_set_strings(this, SpinLinesHandleAttId, count, handles);
}

void ZR_EVTWIZ_driver_step::askSteering(double* upper, double* lower, int* steps) {
  *upper = OM_ask_real(this, SteeringUpperAttId);
  *lower = OM_ask_real(this, SteeringLowerAttId);
  *steps = OM_ask_int(this, SteeringNumStepsAttId);
}

void ZR_EVTWIZ_driver_step::setSteering(double upper, double lower, int steps) {
  OM_set_real(this, SteeringUpperAttId, upper);
  OM_set_real(this, SteeringLowerAttId, lower);
  OM_set_int(this, SteeringNumStepsAttId, steps);
}

void ZR_EVTWIZ_driver_step::askJouce(double* upper, double* lower, int* steps) {
  *upper = OM_ask_real(this, JouceUpperAttId);
  *lower = OM_ask_real(this, JouceLowerAttId);
  *steps = OM_ask_int(this, JouceNumStepsAttId);
}

void ZR_EVTWIZ_driver_step::setJouce(double upper, double lower, int steps) {
  OM_set_real(this, JouceUpperAttId, upper);
  OM_set_real(this, JouceLowerAttId, lower);
  OM_set_int(this, JouceNumStepsAttId, steps);
}

void ZR_EVTWIZ_driver_step::askShockDriver(double* jounce, double* rebound, int* steps) {
  *jounce = OM_ask_real(this, JounceAttId);
  *rebound = OM_ask_real(this, ReboundAttId);
  *steps = OM_ask_int(this, ShkDrvStepsAttId);
}

void ZR_EVTWIZ_driver_step::setShockDriver(double jounce, double rebound, int steps) {
  OM_set_real(this, JounceAttId, jounce);
  OM_set_real(this, ReboundAttId, rebound);
  OM_set_int(this, ShkDrvStepsAttId, steps);
}

void ZR_EVTWIZ_driver_step::askDriveJoints(tag_t* joint1, tag_t* joint2) {
  *joint1 = Joint1;
  *joint2 = Joint2;
}

void ZR_EVTWIZ_driver_step::setDriveJoints(tag_t joint1, tag_t joint2) {
  if (!OM::OM__is_logged(this)) OM::OM__log(this);
  Joint1 = joint1;
  Joint2 = joint2;
}

void ZR_EVTWIZ_offset_step::askOffset(double* left, double* up, double* right, double* bottom, double* inboard,
                                      double* outboard) {
  *left = OM_ask_real(this, OffsetLeftAttId);
  *up = OM_ask_real(this, OffsetUpAttId);
  *right = OM_ask_real(this, OffsetRightAttId);
  *bottom = OM_ask_real(this, OffsetBottomAttId);
  *inboard = OM_ask_real(this, OffsetInboardAttId);
  *outboard = OM_ask_real(this, OffsetOutboardAttId);
}

void ZR_EVTWIZ_offset_step::setOffset(double left, double up, double right, double bottom, double inboard,
                                      double outboard) {
  OM_set_real(this, OffsetLeftAttId, left);
  OM_set_real(this, OffsetUpAttId, up);
  OM_set_real(this, OffsetRightAttId, right);
  OM_set_real(this, OffsetBottomAttId, bottom);
  OM_set_real(this, OffsetInboardAttId, inboard);
  OM_set_real(this, OffsetOutboardAttId, outboard);
}

void ZR_EVTWIZ_zone_step::askClearanceZoneOffset(int* count, double** values) {
  *count = OM_ask_array_length(this, ClearanceZoneOffsetAttId);
  if (*count <= 0 || !values) return;
  *values = static_cast<double*>(SM_alloc(sizeof(double) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*values)[i] = OM_ask_real_elem(this, ClearanceZoneOffsetAttId, i);
}

void ZR_EVTWIZ_zone_step::setClearanceZoneOffset(int count, const double* values) {
  int n = values && count > 0 ? count : 0;
  OM_set_array_length(this, ClearanceZoneOffsetAttId, n);
  for (int i = 0; i < n; ++i) OM_set_real_elem(this, ClearanceZoneOffsetAttId, i, values[i]);
}

}  // namespace Corvane
