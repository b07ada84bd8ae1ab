// Registration, stored values and factories of the engine roll envelope
// wizard's application, bases, groups and steps. Every class registers at
// load under the ZR_EVEWIZ schema, with its unqualified name and the
// unqualified schema as the older names, in the order of its class number.
// The 24 attributes take the schema's numbers 0 to 0x17, the 24 classes
// 0x18 to 0x2f.
#include "engine_roll/zr_evewiz_classes.h"

namespace Corvane {

namespace {
// Passed as the schema argument to every class definition in this file, so all 24 classes fall
// under the one schema.
constexpr const char* kEveSchema = "Corvane::ZR_EVEWIZ";
}  // namespace

// ---- application and bases ------------------------------------------------------

ZR_DEFINE_CLASS(ZR_EVEWIZ_app, WIZARD_app, 0x18, "Corvane::WIZARD_app", kEveSchema)

void ZR_EVEWIZ_app::init_object(const char* title, const char* label, const char* smallBitmap,
                                const char* bannerBitmap) {
  // Forwards all four texts unchanged to the base; none of the fields from ZR_EVEWIZ_APP_FIELDS
  // gets a value here.
  WIZARD_app::init_object(title, label, smallBitmap, bannerBitmap);
}

ZR_EVEWIZ_app* ZR_EVEWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  // Creates the object through tessun::createObject by ZR_EVEWIZ_appClassId (class 0x18, defined
  // above) and hands the four texts on, so callers get a registered ZR_EVEWIZ_app without
  // constructing one.
  return tessun::createObject<ZR_EVEWIZ_app>(ZR_EVEWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

// The groups' base takes 0x19, ahead of the seven groups at 0x1a to 0x20; like theirs, its group
// factory is defined against WIZARD_step_group.
ZR_DEFINE_CLASS(ZR_EVEWIZ_step_group, WIZARD_step_group, 0x19, "Corvane::WIZARD_step_group", kEveSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_EVEWIZ_step_group, WIZARD_step_group)

ZR_DEFINE_CLASS_SIZED(ZR_EVEWIZ_design_step, WIZARD_step, 0x21, tessun::kClassFlagsStepBase,
                      "Corvane::WIZARD_step", kEveSchema, true, nullptr)

void ZR_EVEWIZ_design_step::init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1,
                                        int setting2, bool flag, int setting3, const char** intro,
                                        int introCount) {
  // Forwards every argument unchanged; the status field from ZR_EVEWIZ_DESIGN_STEP_FIELDS gets no
  // value here.
  WIZARD_step::init_object(app, label, bitmap, setting1, setting2, flag, setting3, intro, introCount);
}

// ---- groups --------------------------------------------------------------------------

#define ZR_EVEWIZ_DEFINE_GROUP_(Class, Number)                                                   \
  ZR_DEFINE_CLASS(Class, ZR_EVEWIZ_step_group, Number, "Corvane::ZR_EVEWIZ_step_group", kEveSchema) \
  ZR_DEFINE_GROUP_FACTORY(Class, WIZARD_step_group)

// The numbers follow the order of ZR_EVEWIZ_group_index: the welcome group (index 0) takes 0x1a
// and the report group (index 6) takes 0x20.
ZR_EVEWIZ_DEFINE_GROUP_(ZR_EVEWIZ_wel_group, 0x1a)
ZR_EVEWIZ_DEFINE_GROUP_(ZR_EVEWIZ_cs_group, 0x1b)
ZR_EVEWIZ_DEFINE_GROUP_(ZR_EVEWIZ_motion_group, 0x1c)
ZR_EVEWIZ_DEFINE_GROUP_(ZR_EVEWIZ_envelope_group, 0x1d)
ZR_EVEWIZ_DEFINE_GROUP_(ZR_EVEWIZ_analysis_group, 0x1e)
ZR_EVEWIZ_DEFINE_GROUP_(ZR_EVEWIZ_clearance_group, 0x1f)
ZR_EVEWIZ_DEFINE_GROUP_(ZR_EVEWIZ_report_group, 0x20)

const char* ZR_EVEWIZ_cs_group::askfilename() { return OM_ask_string(this, FilenameAttId); }
void ZR_EVEWIZ_cs_group::setfilename(const char* name) { OM_set_string(this, FilenameAttId, name); }
// openClearance looks up the study part by this name with PART_ask_part_tag and leaves out of its
// list the components whose prototype is that part.
const char* ZR_EVEWIZ_cs_group::askpartname() { return OM_ask_string(this, PartnameAttId); }
void ZR_EVEWIZ_cs_group::setpartname(const char* name) { OM_set_string(this, PartnameAttId, name); }
Vestibel::FileNewUiType* ZR_EVEWIZ_cs_group::GetFileNewUi() {
  return static_cast<Vestibel::FileNewUiType*>(OM_ask_pointer(this, fileNewUiAttId));
}
void ZR_EVEWIZ_cs_group::SetFileNewUi(Vestibel::FileNewUiType* object) {
  OM_set_one_way_pointer(this, fileNewUiAttId, object);
}

const char* ZR_EVEWIZ_motion_group::askrollfilename() { return OM_ask_string(this, RollfilenameAttId); }
// ZR_EVEWIZ_clearance_group::apply reads this name and passes it to the displaced dataset as the
// roll file.
void ZR_EVEWIZ_motion_group::setrollfilename(const char* name) { OM_set_string(this, RollfilenameAttId, name); }

// ---- steps ---------------------------------------------------------------------------

#define ZR_EVEWIZ_DEFINE_STEP_(Class, Number)                                                     \
  ZR_DEFINE_CLASS(Class, ZR_EVEWIZ_design_step, Number, "Corvane::ZR_EVEWIZ_design_step", kEveSchema) \
  ZR_DEFINE_STEP_FACTORY(Class, ZR_EVEWIZ_design_step)

// The fourteen steps derive from ZR_EVEWIZ_design_step (0x21) and take 0x22 to 0x2f; their
// factories are built against that base as well.
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_welcome_step, 0x22)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_comments_step, 0x23)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_studyfile_step, 0x24)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_partname_step, 0x25)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_component_step, 0x26)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_orientation_step, 0x27)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_roll_file_step, 0x28)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_model_step, 0x29)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_offset_step, 0x2a)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_face_step, 0x2b)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_clranalysis_step, 0x2c)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_zone_step, 0x2d)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_report_step, 0x2e)
ZR_EVEWIZ_DEFINE_STEP_(ZR_EVEWIZ_finish_step, 0x2f)

void ZR_EVEWIZ_offset_step::askOffset(int* count, double** values) {
  // Reads EVEOffsetAttId through tessun::askReals; the caller releases the returned array, as
  // zoneValues does with SM_free for the zone step's list.
  tessun::askReals(this, EVEOffsetAttId, count, values);
}
void ZR_EVEWIZ_offset_step::setOffset(int count, const double* values) {
  tessun::setReals(this, EVEOffsetAttId, count, values);
}
void ZR_EVEWIZ_zone_step::askZoneOffset(int* count, double** values) {
  // openZone, zoneRowChosen and zoneValueChanged all read this list by row position, one value for
  // each component of the clearance group.
  tessun::askReals(this, EVEZoneOffsetAttId, count, values);
}
void ZR_EVEWIZ_zone_step::setZoneOffset(int count, const double* values) {
  // openZone writes one value per chosen component before any edit, and zoneValueChanged rewrites
  // the whole list after each change.
  tessun::setReals(this, EVEZoneOffsetAttId, count, values);
}

// ---- registration at load ------------------------------------------------------------

namespace {
// As a namespace-scope object it is constructed when the library loads, and that construction
// registers the classes; they are listed in class-number order, from ZR_EVEWIZ_app (0x18) to
// ZR_EVEWIZ_finish_step (0x2f).
const tessun::ClassRegistrar<
    ZR_EVEWIZ_app, ZR_EVEWIZ_step_group, ZR_EVEWIZ_wel_group, ZR_EVEWIZ_cs_group, ZR_EVEWIZ_motion_group,
    ZR_EVEWIZ_envelope_group, ZR_EVEWIZ_analysis_group, ZR_EVEWIZ_clearance_group, ZR_EVEWIZ_report_group,
    ZR_EVEWIZ_design_step, ZR_EVEWIZ_welcome_step, ZR_EVEWIZ_comments_step, ZR_EVEWIZ_studyfile_step,
    ZR_EVEWIZ_partname_step, ZR_EVEWIZ_component_step, ZR_EVEWIZ_orientation_step, ZR_EVEWIZ_roll_file_step,
    ZR_EVEWIZ_model_step, ZR_EVEWIZ_offset_step, ZR_EVEWIZ_face_step, ZR_EVEWIZ_clranalysis_step,
    ZR_EVEWIZ_zone_step, ZR_EVEWIZ_report_step, ZR_EVEWIZ_finish_step>
    evewizClasses;
}  // namespace

}  // namespace Corvane
