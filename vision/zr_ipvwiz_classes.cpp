// Registration, stored values and factories of the instrument panel
// visibility wizard's application, groups and steps. Every class registers
// at load under the ZR_IPVWIZ schema, with its unqualified name and the
// unqualified schema as the older names, in the order of its class number.
// Attribute and class numbers are one sequence of the schema: the 43
// attributes take 0 to 0x2a, the 23 classes 0x2b to 0x41.
#include "vision/zr_ipvwiz_classes.h"

#include <cstring>

#include "host/error.h"
#include "host/memory.h"
#include "vision/zr_ipvwiz_app.h"

namespace Corvane {

namespace {

constexpr const char* kSchema = "Corvane::ZR_IPVWIZ";
constexpr const char* kGroupBase = "Corvane::ZR_WIZ_step_group";
constexpr const char* kStepBase = "Corvane::ZR_WIZ_design_step";
// Flags of a variable-length integer array.
constexpr unsigned int kAttFlagsIntArray = 0x201;

tessun::ClassSpec classSpec(const char* name, int* classId, unsigned int number, const char* parent,
                            OM::CreateCallback create, OM::SizeCallback size) {
  return {name, classId, number, tessun::kClassFlagsOrdinary, parent, kSchema, true, create, size};
}

using tessun::askTags;
using tessun::setTags;

// Appends the tags; a count of 0 or less adds nothing.
void addTags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  const int stored = OM_ask_array_length(object, id);
  OM_set_array_length(object, id, stored + count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(object, id, stored + i, tags[i]);
}

// Keeps, in their order, the stored tags that are not among the given.
void removeTags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count <= 0 || !tags) return;
  const int stored = OM_ask_array_length(object, id);
  int kept = 0;
  for (int i = 0; i < stored; ++i) {
    const tag_t tag = OM_ask_tag_elem(object, id, i);
    bool removed = false;
    for (int j = 0; j < count && !removed; ++j) removed = tags[j] == tag;
    if (!removed) OM_set_tag_elem(object, id, kept++, tag);
  }
  OM_set_array_length(object, id, kept);
}

}  // namespace

// ---- application ------------------------------------------------------------

ZR_DEFINE_PERSISTENT_CLASS(ZR_IPVWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_IPVWIZ_app::nameAttId;
OM::AttributeId ZR_IPVWIZ_app::rule_nameAttId;

void ZR_IPVWIZ_app::registerClass() {
  static OM::ClassAttributeStruct table[2];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const tessun::AttributeSpec rows[] = {
      {&nameAttId, "name", 0x0, OM::kString, tessun::kAttFlagsString, ZR_MEMBER_OFFSET(ZR_IPVWIZ_app, name), 0,
       nullptr},
      {&rule_nameAttId, "rule_name", 0x1, OM::kString, tessun::kAttFlagsString,
       ZR_MEMBER_OFFSET(ZR_IPVWIZ_app, rule_name), 0, nullptr},
  };
  registrant = tessun::registerClass(classSpec("Corvane::ZR_IPVWIZ_app", &ZR_IPVWIZ_appClassId, 0x2b,
                                               "Corvane::ZR_WIZ_app", CreateZR_IPVWIZ_appCallback,
                                               SizeOfZR_IPVWIZ_appCallback),
                                     rows, 2, table, filled);
}

ZR_IPVWIZ_app* ZR_IPVWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_IPVWIZ_app, ZR_WIZ_app>(ZR_IPVWIZ_appClassId, title, label, smallBitmap,
                                                           bannerBitmap);
}

// ---- classes ----------------------------------------------------------------

#define ZR_IPVWIZ_GROUP(Group)                         \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)

ZR_IPVWIZ_GROUP(ZR_IPVWIZ_wel_group)
ZR_IPVWIZ_GROUP(ZR_IPVWIZ_elp_group)
ZR_IPVWIZ_GROUP(ZR_IPVWIZ_ip_group)
ZR_IPVWIZ_GROUP(ZR_IPVWIZ_sw_group)
ZR_IPVWIZ_GROUP(ZR_IPVWIZ_analysis_group)
ZR_IPVWIZ_GROUP(ZR_IPVWIZ_ssl_group)
ZR_IPVWIZ_GROUP(ZR_IPVWIZ_display_group)

#undef ZR_IPVWIZ_GROUP

#define ZR_IPVWIZ_STEP(Step, Parent)       \
  ZR_DEFINE_PERSISTENT_CLASS(Step, Parent) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

ZR_IPVWIZ_STEP(ZR_IPVWIZ_welcome_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_ellipse_step, ZR_WIZ_eye_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_ip_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_type_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_outerrim_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_innerrim_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_section_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_ctpt_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_hub_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_seethru_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_solid_rim_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_sw_solid_hub_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_analysis_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_ssl_step, ZR_WIZ_design_step)
ZR_IPVWIZ_STEP(ZR_IPVWIZ_display_step, ZR_WIZ_design_step)

#undef ZR_IPVWIZ_STEP

ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_wel_group, 0x2c, kGroupBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_elp_group, 0x2d, kGroupBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_welcome_step, 0x33, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_ellipse_step, 0x34, "Corvane::ZR_WIZ_eye_step", kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_ip_step, 0x35, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_sw_type_step, 0x36, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_analysis_step, 0x3f, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_ssl_step, 0x40, kStepBase, kSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_IPVWIZ_display_step, 0x41, kStepBase, kSchema)

// One registration function per class with stored values: the rows in the
// order the stored form lists them.
#define ZR_IPVWIZ_REGISTER(Class, Number, Parent, Count, ...)                                            \
  void Class::registerClass() {                                                                          \
    using S = Class;                                                                                     \
    static OM::ClassAttributeStruct table[Count];                                                        \
    static bool filled = false;                                                                          \
    [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;                                   \
    const tessun::AttributeSpec rows[] = {__VA_ARGS__};                                                  \
    registrant = tessun::registerClass(classSpec("Corvane::" #Class, &Class##ClassId, Number, Parent,     \
                                                 Create##Class##Callback, SizeOf##Class##Callback),      \
                                       rows, Count, table, filled);                                      \
  }

#define ZR_IPVWIZ_ROW(Name, Number, Type, Flags, Elements) \
  {&Name##AttId, #Name, Number, OM::Type, Flags, ZR_MEMBER_OFFSET(S, Name), Elements, nullptr}
#define ZR_IPVWIZ_TAGS(Name, Number) ZR_IPVWIZ_ROW(Name, Number, kTag, tessun::kAttFlagsTagArray, OM::kRuntimeArray)
#define ZR_IPVWIZ_TAG(Name, Number) ZR_IPVWIZ_ROW(Name, Number, kTag, tessun::kAttFlagsTag, 0)
#define ZR_IPVWIZ_INT(Name, Number) ZR_IPVWIZ_ROW(Name, Number, kInteger, tessun::kAttFlagsValue, 0)
#define ZR_IPVWIZ_INTS(Name, Number) ZR_IPVWIZ_ROW(Name, Number, kInteger, kAttFlagsIntArray, OM::kRuntimeArray)

ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_ip_group, 0x2e, kGroupBase, 5, ZR_IPVWIZ_TAGS(IPGraphics, 0x3),
                   ZR_IPVWIZ_INT(IPOption, 0x2), ZR_IPVWIZ_TAG(IPCollector, 0x4), ZR_IPVWIZ_TAG(IPplane, 0x6),
                   ZR_IPVWIZ_ROW(DefineTemp, 0x5, kLogical, tessun::kAttFlagsValue, 0))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_group, 0x2f, kGroupBase, 14, ZR_IPVWIZ_TAGS(SolidRimGraphics, 0x8),
                   ZR_IPVWIZ_TAGS(SolidHubGraphics, 0x9), ZR_IPVWIZ_TAGS(OuterRimGraphics, 0xa),
                   ZR_IPVWIZ_TAGS(InnerRimGraphics, 0x10), ZR_IPVWIZ_TAGS(RimSecGraphic, 0x11),
                   ZR_IPVWIZ_TAGS(HubGraphics, 0x12), ZR_IPVWIZ_TAGS(CenterPnt, 0x13),
                   ZR_IPVWIZ_TAGS(SeeThrHoles, 0x14), ZR_IPVWIZ_INT(SwModelType, 0x7),
                   ZR_IPVWIZ_TAG(OuterRimCollector, 0xb), ZR_IPVWIZ_TAG(InnerRimCollector, 0xc),
                   ZR_IPVWIZ_TAG(SectionCollector, 0xd), ZR_IPVWIZ_TAG(HubCollector, 0xe),
                   ZR_IPVWIZ_TAG(SeeThruCollector, 0xf))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_analysis_group, 0x30, kGroupBase, 1, ZR_IPVWIZ_INT(AnalysisOption, 0x15))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_ssl_group, 0x31, kGroupBase, 8, ZR_IPVWIZ_TAGS(SSLCurveGraphics, 0x17),
                   ZR_IPVWIZ_TAGS(SSLFaceCurveGraphics, 0x18), ZR_IPVWIZ_TAGS(SSLFaceGraphics, 0x19),
                   ZR_IPVWIZ_TAGS(SSLBodyGraphics, 0x1a), ZR_IPVWIZ_INTS(SSLBreakIdx, 0x1b),
                   ZR_IPVWIZ_INT(SSLOption, 0x16), ZR_IPVWIZ_TAG(CurrentFace, 0x1c),
                   ZR_IPVWIZ_TAG(SSLCollector, 0x1d))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_display_group, 0x32, kGroupBase, 3, ZR_IPVWIZ_INTS(DisplayOutput_OnOff, 0x1e),
                   ZR_IPVWIZ_INTS(DisplayOutput_Layer, 0x1f), ZR_IPVWIZ_INTS(DisplayOutput_Color, 0x20))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_outerrim_step, 0x37, kStepBase, 1, ZR_IPVWIZ_INT(SWGraphicType, 0x21))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_innerrim_step, 0x38, kStepBase, 1, ZR_IPVWIZ_INT(SWGraphicType, 0x22))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_section_step, 0x39, kStepBase, 1, ZR_IPVWIZ_INT(SWGraphicType, 0x23))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_ctpt_step, 0x3a, kStepBase, 2,
                   ZR_IPVWIZ_ROW(PointData, 0x25, kReal, tessun::kAttFlagsValue, 3),
                   ZR_IPVWIZ_INT(SWGraphicType, 0x24))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_hub_step, 0x3b, kStepBase, 1, ZR_IPVWIZ_INT(SWGraphicType, 0x26))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_seethru_step, 0x3c, kStepBase, 2, ZR_IPVWIZ_INT(SWGraphicType, 0x27),
                   ZR_IPVWIZ_INT(DefineSeeThrHoles, 0x28))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_solid_rim_step, 0x3d, kStepBase, 1, ZR_IPVWIZ_INT(SWGraphicType, 0x29))
ZR_IPVWIZ_REGISTER(ZR_IPVWIZ_sw_solid_hub_step, 0x3e, kStepBase, 1, ZR_IPVWIZ_INT(SWGraphicType, 0x2a))

#undef ZR_IPVWIZ_INTS
#undef ZR_IPVWIZ_INT
#undef ZR_IPVWIZ_TAG
#undef ZR_IPVWIZ_TAGS
#undef ZR_IPVWIZ_ROW
#undef ZR_IPVWIZ_REGISTER

// ---- instrument panel group ---------------------------------------------------

OM::AttributeId ZR_IPVWIZ_ip_group::IPGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_ip_group::IPOptionAttId;
OM::AttributeId ZR_IPVWIZ_ip_group::IPCollectorAttId;
OM::AttributeId ZR_IPVWIZ_ip_group::IPplaneAttId;
OM::AttributeId ZR_IPVWIZ_ip_group::DefineTempAttId;

void ZR_IPVWIZ_ip_group::askIPOption(IP_Option_t* option) {
  *option = static_cast<IP_Option_t>(OM_ask_int(this, IPOptionAttId));
}
void ZR_IPVWIZ_ip_group::setIPOption(IP_Option_t option) { OM_set_int(this, IPOptionAttId, option); }
void ZR_IPVWIZ_ip_group::askIPGraphics(int* count, tag_t** faces) { askTags(this, IPGraphicsAttId, count, faces); }
void ZR_IPVWIZ_ip_group::setIPGraphics(int count, tag_t* faces) { setTags(this, IPGraphicsAttId, count, faces); }
void ZR_IPVWIZ_ip_group::addIPGraphics(int count, tag_t* faces) { addTags(this, IPGraphicsAttId, count, faces); }
void ZR_IPVWIZ_ip_group::askIPCollector(tag_t* collector) { *collector = OM_ask_tag(this, IPCollectorAttId); }
void ZR_IPVWIZ_ip_group::setIPCollector(tag_t collector) { OM_set_tag(this, IPCollectorAttId, collector); }
void ZR_IPVWIZ_ip_group::setDefineTemp(bool temporary) { OM_set_logical(this, DefineTempAttId, temporary); }
void ZR_IPVWIZ_ip_group::askDefineTemp(bool* temporary) { *temporary = OM_ask_logical(this, DefineTempAttId); }
void ZR_IPVWIZ_ip_group::askIPplane(tag_t* plane) { *plane = OM_ask_tag(this, IPplaneAttId); }
void ZR_IPVWIZ_ip_group::setIPplane(tag_t plane) { OM_set_tag(this, IPplaneAttId, plane); }

// ---- steering-wheel group -------------------------------------------------------

OM::AttributeId ZR_IPVWIZ_sw_group::SolidRimGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::SolidHubGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::OuterRimGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::InnerRimGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::RimSecGraphicAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::HubGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::CenterPntAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::SeeThrHolesAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::SwModelTypeAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::OuterRimCollectorAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::InnerRimCollectorAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::SectionCollectorAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::HubCollectorAttId;
OM::AttributeId ZR_IPVWIZ_sw_group::SeeThruCollectorAttId;

namespace {

// The array of a part of the wheel.
const OM::AttributeId& swArray(SW_GraphicType_t type) {
  using G = ZR_IPVWIZ_sw_group;
  static const OM::AttributeId* const arrays[SW_GRAPHIC_TYPE_COUNT] = {
      &G::OuterRimGraphicsAttId, &G::InnerRimGraphicsAttId, &G::RimSecGraphicAttId, &G::CenterPntAttId,
      &G::HubGraphicsAttId,      &G::SeeThrHolesAttId,      &G::SolidRimGraphicsAttId, &G::SolidHubGraphicsAttId};
  const int index = static_cast<int>(type);
  if (index < 0 || index >= SW_GRAPHIC_TYPE_COUNT) ERROR_raise(ZR_IPVWIZ_BAD_GRAPHIC_TYPE);
  return *arrays[index];
}

const OM::AttributeId& sslArray(SSL_GraphicType_t type) {
  using G = ZR_IPVWIZ_ssl_group;
  static const OM::AttributeId* const arrays[SSL_GRAPHIC_TYPE_COUNT] = {
      &G::SSLCurveGraphicsAttId, &G::SSLFaceGraphicsAttId, &G::SSLFaceCurveGraphicsAttId, &G::SSLBodyGraphicsAttId};
  const int index = static_cast<int>(type);
  if (index < 0 || index >= SSL_GRAPHIC_TYPE_COUNT) ERROR_raise(ZR_IPVWIZ_BAD_SSL_GRAPHIC_TYPE);
  return *arrays[index];
}

}  // namespace

void ZR_IPVWIZ_sw_group::askModelType(int* modelType) { *modelType = OM_ask_int(this, SwModelTypeAttId); }
void ZR_IPVWIZ_sw_group::setModelType(int modelType) { OM_set_int(this, SwModelTypeAttId, modelType); }

void ZR_IPVWIZ_sw_group::askAllGraphics(int* count, tag_t** tags) {
  static const SW_GraphicType_t order[SW_GRAPHIC_TYPE_COUNT] = {SW_OUTER_RIM,  SW_INNER_RIM,     SW_RIM_SECTION,
                                                                SW_HUB_CURVES, SW_CENTER_POINT,  SW_SEETHRU_HOLES,
                                                                SW_SOLID_RIM,  SW_SOLID_HUB};
  *count = 0;
  *tags = nullptr;
  for (SW_GraphicType_t type : order) *count += OM_ask_array_length(this, swArray(type));
  if (*count == 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  int at = 0;
  for (SW_GraphicType_t type : order)
    for (int i = 0; i < OM_ask_array_length(this, swArray(type)); ++i) (*tags)[at++] = OM_ask_tag_elem(this, swArray(type), i);
}

bool ZR_IPVWIZ_sw_group::Isselected(tag_t object) {
  if (object == NULL_TAG) return false;
  int count = 0;
  tag_t* tags = nullptr;
  askAllGraphics(&count, &tags);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) found = tags[i] == object;
  SM_free(tags);
  return found;
}

void ZR_IPVWIZ_sw_group::askSWGraphics(SW_GraphicType_t type, int* count, tag_t** tags) {
  askTags(this, swArray(type), count, tags);
}
void ZR_IPVWIZ_sw_group::setSWGraphics(SW_GraphicType_t type, int count, tag_t* tags) {
  setTags(this, swArray(type), count, tags);
}
void ZR_IPVWIZ_sw_group::addSWGraphics(SW_GraphicType_t type, int count, tag_t* tags) {
  addTags(this, swArray(type), count, tags);
}

#define ZR_IPVWIZ_COLLECTOR(Name)                                                                 \
  void ZR_IPVWIZ_sw_group::ask##Name(tag_t* collector) { *collector = OM_ask_tag(this, Name##AttId); } \
  void ZR_IPVWIZ_sw_group::set##Name(tag_t collector) { OM_set_tag(this, Name##AttId, collector); }
ZR_IPVWIZ_COLLECTOR(OuterRimCollector)
ZR_IPVWIZ_COLLECTOR(InnerRimCollector)
ZR_IPVWIZ_COLLECTOR(SectionCollector)
ZR_IPVWIZ_COLLECTOR(HubCollector)
ZR_IPVWIZ_COLLECTOR(SeeThruCollector)
#undef ZR_IPVWIZ_COLLECTOR

// ---- analysis group ---------------------------------------------------------------

OM::AttributeId ZR_IPVWIZ_analysis_group::AnalysisOptionAttId;
void ZR_IPVWIZ_analysis_group::askAnalysisOption(int* option) { *option = OM_ask_int(this, AnalysisOptionAttId); }
void ZR_IPVWIZ_analysis_group::setAnalysisOption(int option) { OM_set_int(this, AnalysisOptionAttId, option); }

// ---- smart switch/lever group ---------------------------------------------------------

OM::AttributeId ZR_IPVWIZ_ssl_group::SSLCurveGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_ssl_group::SSLFaceCurveGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_ssl_group::SSLFaceGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_ssl_group::SSLBodyGraphicsAttId;
OM::AttributeId ZR_IPVWIZ_ssl_group::SSLBreakIdxAttId;
OM::AttributeId ZR_IPVWIZ_ssl_group::SSLOptionAttId;
OM::AttributeId ZR_IPVWIZ_ssl_group::CurrentFaceAttId;
OM::AttributeId ZR_IPVWIZ_ssl_group::SSLCollectorAttId;

void ZR_IPVWIZ_ssl_group::askSSLOption(SSL_Option_t* option) {
  *option = static_cast<SSL_Option_t>(OM_ask_int(this, SSLOptionAttId));
}
void ZR_IPVWIZ_ssl_group::setSSLOption(SSL_Option_t option) { OM_set_int(this, SSLOptionAttId, option); }
void ZR_IPVWIZ_ssl_group::askSSLGraphics(SSL_GraphicType_t type, int* count, tag_t** tags) {
  askTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::setSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags) {
  setTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::addSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags) {
  addTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::removeSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags) {
  removeTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::setSSLCollector(tag_t collector) { OM_set_tag(this, SSLCollectorAttId, collector); }
void ZR_IPVWIZ_ssl_group::askSSLCollector(tag_t* collector) { *collector = OM_ask_tag(this, SSLCollectorAttId); }
void ZR_IPVWIZ_ssl_group::AskBreakIdx(tag_t, int*) {}
void ZR_IPVWIZ_ssl_group::setCurrentFace(tag_t face) { OM_set_tag(this, CurrentFaceAttId, face); }
void ZR_IPVWIZ_ssl_group::askCurrentFace(tag_t* face) { *face = OM_ask_tag(this, CurrentFaceAttId); }

// ---- display group ------------------------------------------------------------------

OM::AttributeId ZR_IPVWIZ_display_group::DisplayOutput_OnOffAttId;
OM::AttributeId ZR_IPVWIZ_display_group::DisplayOutput_LayerAttId;
OM::AttributeId ZR_IPVWIZ_display_group::DisplayOutput_ColorAttId;

void ZR_IPVWIZ_display_group::askDisplayOptions(int output, int* onoff, int* layer, int* colour) {
  const bool held = output >= 0 && output < OM_ask_array_length(this, DisplayOutput_OnOffAttId);
  if (onoff) *onoff = held ? OM_ask_int_elem(this, DisplayOutput_OnOffAttId, output) : -1;
  if (layer) *layer = held ? OM_ask_int_elem(this, DisplayOutput_LayerAttId, output) : -1;
  if (colour) *colour = held ? OM_ask_int_elem(this, DisplayOutput_ColorAttId, output) : -1;
}

void ZR_IPVWIZ_display_group::setDisplayOptions(int output, int onoff, int layer, int colour) {
  if (OM_ask_array_length(this, DisplayOutput_OnOffAttId) == 0) {
    OM_set_array_length(this, DisplayOutput_OnOffAttId, ZR_IPVWIZ_OUTPUT_COUNT);
    OM_set_array_length(this, DisplayOutput_LayerAttId, ZR_IPVWIZ_OUTPUT_COUNT);
    OM_set_array_length(this, DisplayOutput_ColorAttId, ZR_IPVWIZ_OUTPUT_COUNT);
  }
  // An output outside the arrays has no element to store into.
  if (output < 0 || output >= ZR_IPVWIZ_OUTPUT_COUNT) return;
  if (onoff >= 0) OM_set_int_elem(this, DisplayOutput_OnOffAttId, output, onoff);
  OM_set_int_elem(this, DisplayOutput_LayerAttId, output, layer);
  if (colour >= 0) OM_set_int_elem(this, DisplayOutput_ColorAttId, output, colour);
}

// ---- steps ------------------------------------------------------------------------

#define ZR_IPVWIZ_GRAPHIC_TYPE(Step)                                                               \
  OM::AttributeId Step::SWGraphicTypeAttId;                                                        \
  void Step::askSWGraphicType(SW_GraphicType_t* type) {                                            \
    *type = static_cast<SW_GraphicType_t>(OM_ask_int(this, SWGraphicTypeAttId));                   \
  }                                                                                                \
  void Step::setSWGraphicType(SW_GraphicType_t type) { OM_set_int(this, SWGraphicTypeAttId, type); }
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_outerrim_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_innerrim_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_section_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_ctpt_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_hub_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_seethru_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_solid_rim_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_solid_hub_step)
#undef ZR_IPVWIZ_GRAPHIC_TYPE

OM::AttributeId ZR_IPVWIZ_sw_ctpt_step::PointDataAttId;
void ZR_IPVWIZ_sw_ctpt_step::askPointData(double point[3]) {
  for (int i = 0; i < 3; ++i) point[i] = OM_ask_real_elem(this, PointDataAttId, i);
}
void ZR_IPVWIZ_sw_ctpt_step::setPointData(const double point[3]) {
  for (int i = 0; i < 3; ++i) OM_set_real_elem(this, PointDataAttId, i, point[i]);
}

OM::AttributeId ZR_IPVWIZ_sw_seethru_step::DefineSeeThrHolesAttId;
void ZR_IPVWIZ_sw_seethru_step::askDefineSeeThrHoles(int* define) {
  *define = OM_ask_int(this, DefineSeeThrHolesAttId);
}
void ZR_IPVWIZ_sw_seethru_step::setDefineSeeThrHoles(int define) { OM_set_int(this, DefineSeeThrHolesAttId, define); }

namespace {
struct Registrar {
  Registrar() {
    using A = ZR_IPVWIZ_app;
    using IP = ZR_IPVWIZ_ip_group;
    using SW = ZR_IPVWIZ_sw_group;
    using SSL = ZR_IPVWIZ_ssl_group;
    using D = ZR_IPVWIZ_display_group;
    OM::AttributeId* const ids[] = {
        &A::nameAttId,
        &A::rule_nameAttId,
        &IP::IPGraphicsAttId,
        &IP::IPOptionAttId,
        &IP::IPCollectorAttId,
        &IP::IPplaneAttId,
        &IP::DefineTempAttId,
        &SW::SolidRimGraphicsAttId,
        &SW::SolidHubGraphicsAttId,
        &SW::OuterRimGraphicsAttId,
        &SW::InnerRimGraphicsAttId,
        &SW::RimSecGraphicAttId,
        &SW::HubGraphicsAttId,
        &SW::CenterPntAttId,
        &SW::SeeThrHolesAttId,
        &SW::SwModelTypeAttId,
        &SW::OuterRimCollectorAttId,
        &SW::InnerRimCollectorAttId,
        &SW::SectionCollectorAttId,
        &SW::HubCollectorAttId,
        &SW::SeeThruCollectorAttId,
        &ZR_IPVWIZ_analysis_group::AnalysisOptionAttId,
        &SSL::SSLCurveGraphicsAttId,
        &SSL::SSLFaceCurveGraphicsAttId,
        &SSL::SSLFaceGraphicsAttId,
        &SSL::SSLBodyGraphicsAttId,
        &SSL::SSLBreakIdxAttId,
        &SSL::SSLOptionAttId,
        &SSL::CurrentFaceAttId,
        &SSL::SSLCollectorAttId,
        &D::DisplayOutput_OnOffAttId,
        &D::DisplayOutput_LayerAttId,
        &D::DisplayOutput_ColorAttId,
        &ZR_IPVWIZ_sw_outerrim_step::SWGraphicTypeAttId,
        &ZR_IPVWIZ_sw_innerrim_step::SWGraphicTypeAttId,
        &ZR_IPVWIZ_sw_section_step::SWGraphicTypeAttId,
        &ZR_IPVWIZ_sw_ctpt_step::PointDataAttId,
        &ZR_IPVWIZ_sw_ctpt_step::SWGraphicTypeAttId,
        &ZR_IPVWIZ_sw_hub_step::SWGraphicTypeAttId,
        &ZR_IPVWIZ_sw_seethru_step::SWGraphicTypeAttId,
        &ZR_IPVWIZ_sw_seethru_step::DefineSeeThrHolesAttId,
        &ZR_IPVWIZ_sw_solid_rim_step::SWGraphicTypeAttId,
        &ZR_IPVWIZ_sw_solid_hub_step::SWGraphicTypeAttId,
    };
    tessun::resetAttributeIds(ids, static_cast<int>(sizeof ids / sizeof ids[0]));
    ZR_IPVWIZ_app::registerClass();
    ZR_IPVWIZ_wel_group::registerClass();
    ZR_IPVWIZ_elp_group::registerClass();
    ZR_IPVWIZ_ip_group::registerClass();
    ZR_IPVWIZ_sw_group::registerClass();
    ZR_IPVWIZ_analysis_group::registerClass();
    ZR_IPVWIZ_ssl_group::registerClass();
    ZR_IPVWIZ_display_group::registerClass();
    ZR_IPVWIZ_welcome_step::registerClass();
    ZR_IPVWIZ_ellipse_step::registerClass();
    ZR_IPVWIZ_ip_step::registerClass();
    ZR_IPVWIZ_sw_type_step::registerClass();
    ZR_IPVWIZ_sw_outerrim_step::registerClass();
    ZR_IPVWIZ_sw_innerrim_step::registerClass();
    ZR_IPVWIZ_sw_section_step::registerClass();
    ZR_IPVWIZ_sw_ctpt_step::registerClass();
    ZR_IPVWIZ_sw_hub_step::registerClass();
    ZR_IPVWIZ_sw_seethru_step::registerClass();
    ZR_IPVWIZ_sw_solid_rim_step::registerClass();
    ZR_IPVWIZ_sw_solid_hub_step::registerClass();
    ZR_IPVWIZ_analysis_step::registerClass();
    ZR_IPVWIZ_ssl_step::registerClass();
    ZR_IPVWIZ_display_step::registerClass();
  }
} registrar;
}  // namespace

}  // namespace Corvane
