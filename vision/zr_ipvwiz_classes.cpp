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

// The schema every class here registers under. kGroupBase and kStepBase are the parent class names
// given to the group and step registrations.
constexpr const char* kSchema = "Corvane::ZR_IPVWIZ";
constexpr const char* kGroupBase = "Corvane::ZR_WIZ_step_group";
constexpr const char* kStepBase = "Corvane::ZR_WIZ_design_step";

using tessun::askTags;
using tessun::setTags;

// Appends the tags; a count of 0 or less adds nothing.
void addTags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  // Null tags are ignored like a non-positive count. Otherwise the array grows once and the new
  // tags go after the stored ones. For example, 3 stored and 2 given make length 5, with elements
  // 3 and 4 written. A tag already stored is appended again, not merged.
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
  // Compacts in place. A kept tag is written at index kept, which never exceeds i, so no element
  // is overwritten before it is read. For example, stored [a, b, c, b] with b given becomes [a,
  // c]: every copy of a given tag goes.
  for (int i = 0; i < stored; ++i) {
    const tag_t tag = OM_ask_tag_elem(object, id, i);
    bool removed = false;
    for (int j = 0; j < count && !removed; ++j) removed = tags[j] == tag;
    if (!removed) OM_set_tag_elem(object, id, kept++, tag);
  }
  // Cutting the length to the kept count drops the stale tail left behind by the compaction.
  OM_set_array_length(object, id, kept);
}

}  // namespace

// ---- application ------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_IPVWIZ_app, ZR_WIZ_app, 0x2b, "Corvane::ZR_WIZ_app", kSchema)

ZR_IPVWIZ_app* ZR_IPVWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  // Creates the application through the shared creation helper with this class's id, passing the
  // title, label and both bitmaps through.
  return tessun::createObjectAs<ZR_IPVWIZ_app, ZR_WIZ_app>(ZR_IPVWIZ_appClassId, title, label, smallBitmap,
                                                           bannerBitmap);
}

// ---- classes ----------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_IPVWIZ_wel_group, ZR_WIZ_step_group, 0x2c, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_IPVWIZ_wel_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_IPVWIZ_elp_group, ZR_WIZ_step_group, 0x2d, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_IPVWIZ_elp_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_IPVWIZ_ip_group, ZR_WIZ_step_group, 0x2e, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_IPVWIZ_ip_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_group, ZR_WIZ_step_group, 0x2f, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_IPVWIZ_sw_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_IPVWIZ_analysis_group, ZR_WIZ_step_group, 0x30, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_IPVWIZ_analysis_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_IPVWIZ_ssl_group, ZR_WIZ_step_group, 0x31, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_IPVWIZ_ssl_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_IPVWIZ_display_group, ZR_WIZ_step_group, 0x32, kGroupBase, kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_IPVWIZ_display_group, WIZARD_step_group)

ZR_DEFINE_CLASS(ZR_IPVWIZ_welcome_step, ZR_WIZ_design_step, 0x33, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_welcome_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_ellipse_step, ZR_WIZ_eye_step, 0x34, "Corvane::ZR_WIZ_eye_step", kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_ellipse_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_ip_step, ZR_WIZ_design_step, 0x35, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_ip_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_type_step, ZR_WIZ_design_step, 0x36, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_type_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_outerrim_step, ZR_WIZ_design_step, 0x37, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_outerrim_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_innerrim_step, ZR_WIZ_design_step, 0x38, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_innerrim_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_section_step, ZR_WIZ_design_step, 0x39, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_section_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_ctpt_step, ZR_WIZ_design_step, 0x3a, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_ctpt_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_hub_step, ZR_WIZ_design_step, 0x3b, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_hub_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_seethru_step, ZR_WIZ_design_step, 0x3c, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_seethru_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_solid_rim_step, ZR_WIZ_design_step, 0x3d, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_solid_rim_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_sw_solid_hub_step, ZR_WIZ_design_step, 0x3e, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_sw_solid_hub_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_analysis_step, ZR_WIZ_design_step, 0x3f, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_analysis_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_ssl_step, ZR_WIZ_design_step, 0x40, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_ssl_step, ZR_WIZ_design_step)
ZR_DEFINE_CLASS(ZR_IPVWIZ_display_step, ZR_WIZ_design_step, 0x41, kStepBase, kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_IPVWIZ_display_step, ZR_WIZ_design_step)

// ---- instrument panel group ---------------------------------------------------

void ZR_IPVWIZ_ip_group::askIPOption(IP_Option_t* option) {
  *option = static_cast<IP_Option_t>(OM_ask_int(this, IPOptionAttId));
}
// The option is stored as a plain int; askIPOption casts it back without a range check.
void ZR_IPVWIZ_ip_group::setIPOption(IP_Option_t option) { OM_set_int(this, IPOptionAttId, option); }
// Faces are appended to the stored instrument panel graphics, never replacing them.
void ZR_IPVWIZ_ip_group::addIPGraphics(int count, tag_t* faces) { addTags(this, IPGraphicsAttId, count, faces); }

// ---- steering-wheel group -------------------------------------------------------

namespace {

// The array of a part of the wheel.
const OM::AttributeId& swArray(SW_GraphicType_t type) {
  using G = ZR_IPVWIZ_sw_group;
  // The entry at index n serves the graphic type whose value is n, so this list must follow the
  // enum's numbering. Position is the only link between a type and its attribute.
  static const OM::AttributeId* const arrays[SW_GRAPHIC_TYPE_COUNT] = {
      &G::OuterRimGraphicsAttId, &G::InnerRimGraphicsAttId, &G::RimSecGraphicAttId, &G::CenterPntAttId,
      &G::HubGraphicsAttId,      &G::SeeThrHolesAttId,      &G::SolidRimGraphicsAttId, &G::SolidHubGraphicsAttId};
  const int index = static_cast<int>(type);
  // A value outside 0 to SW_GRAPHIC_TYPE_COUNT - 1 raises ZR_IPVWIZ_BAD_GRAPHIC_TYPE before the
  // table is indexed.
  if (index < 0 || index >= SW_GRAPHIC_TYPE_COUNT) ERROR_raise(ZR_IPVWIZ_BAD_GRAPHIC_TYPE);
  return *arrays[index];
}

const OM::AttributeId& sslArray(SSL_GraphicType_t type) {
  using G = ZR_IPVWIZ_ssl_group;
  // Four arrays, indexed by SSL_GraphicType_t value in the same way as the steering-wheel table.
  static const OM::AttributeId* const arrays[SSL_GRAPHIC_TYPE_COUNT] = {
      &G::SSLCurveGraphicsAttId, &G::SSLFaceGraphicsAttId, &G::SSLFaceCurveGraphicsAttId, &G::SSLBodyGraphicsAttId};
  const int index = static_cast<int>(type);
  // A value outside the table raises ZR_IPVWIZ_BAD_SSL_GRAPHIC_TYPE before indexing.
  if (index < 0 || index >= SSL_GRAPHIC_TYPE_COUNT) ERROR_raise(ZR_IPVWIZ_BAD_SSL_GRAPHIC_TYPE);
  return *arrays[index];
}

}  // namespace

void ZR_IPVWIZ_sw_group::askAllGraphics(int* count, tag_t** tags) {
  // The concatenation follows this order, not swArray's table. Here hub curves come before the
  // center point.
  static const SW_GraphicType_t order[SW_GRAPHIC_TYPE_COUNT] = {SW_OUTER_RIM,  SW_INNER_RIM,     SW_RIM_SECTION,
                                                                SW_HUB_CURVES, SW_CENTER_POINT,  SW_SEETHRU_HOLES,
                                                                SW_SOLID_RIM,  SW_SOLID_HUB};
  *count = 0;
  *tags = nullptr;
  // First pass: the total over all eight arrays. With no tags at all, the count stays 0 and tags
  // stays null, so nothing is allocated.
  for (SW_GraphicType_t type : order) *count += OM_ask_array_length(this, swArray(type));
  if (*count == 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  int at = 0;
  // Second pass copies each array in turn. For example, 2 outer-rim tags and 1 rim-section tag,
  // with the rest empty, give 3 tags: the two outer-rim tags first.
  for (SW_GraphicType_t type : order)
    for (int i = 0; i < OM_ask_array_length(this, swArray(type)); ++i) (*tags)[at++] = OM_ask_tag_elem(this, swArray(type), i);
}

bool ZR_IPVWIZ_sw_group::Isselected(tag_t object) {
  // A null tag is never selected. Any other tag is searched for across every part of the wheel, so
  // a tag stored under any graphic type counts.
  if (object == NULL_TAG) return false;
  int count = 0;
  tag_t* tags = nullptr;
  // The combined block is built anew on each call and released before returning.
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
  // Set replaces the array of that part, while add appends through addTags and keeps what is
  // stored.
  setTags(this, swArray(type), count, tags);
}
void ZR_IPVWIZ_sw_group::addSWGraphics(SW_GraphicType_t type, int count, tag_t* tags) {
  addTags(this, swArray(type), count, tags);
}

// ---- analysis group ---------------------------------------------------------------

// ---- smart switch/lever group ---------------------------------------------------------

void ZR_IPVWIZ_ssl_group::askSSLOption(SSL_Option_t* option) {
  *option = static_cast<SSL_Option_t>(OM_ask_int(this, SSLOptionAttId));
}
// Stored as a plain int and cast back in askSSLOption without a range check.
void ZR_IPVWIZ_ssl_group::setSSLOption(SSL_Option_t option) { OM_set_int(this, SSLOptionAttId, option); }
void ZR_IPVWIZ_ssl_group::askSSLGraphics(SSL_GraphicType_t type, int* count, tag_t** tags) {
  askTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::setSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags) {
  setTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::addSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags) {
  // Appends, so a tag already present is stored twice.
  addTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::removeSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags) {
  // Removes every copy of each given tag and keeps the rest in their order.
  removeTags(this, sslArray(type), count, tags);
}
void ZR_IPVWIZ_ssl_group::AskBreakIdx(tag_t, int*) {}

// ---- display group ------------------------------------------------------------------

void ZR_IPVWIZ_display_group::askDisplayOptions(int output, int* onoff, int* layer, int* colour) {
  // An output counts as held only within the length of the on/off array. Outside it, each
  // requested value is -1. Null out-pointers are skipped, so a caller can ask for a single value.
  const bool held = output >= 0 && output < OM_ask_array_length(this, DisplayOutput_OnOffAttId);
  if (onoff) *onoff = held ? OM_ask_int_elem(this, DisplayOutput_OnOffAttId, output) : -1;
  if (layer) *layer = held ? OM_ask_int_elem(this, DisplayOutput_LayerAttId, output) : -1;
  if (colour) *colour = held ? OM_ask_int_elem(this, DisplayOutput_ColorAttId, output) : -1;
}

void ZR_IPVWIZ_display_group::setDisplayOptions(int output, int onoff, int layer, int colour) {
  // On the first set, all three arrays are sized together to ZR_IPVWIZ_OUTPUT_COUNT, even when the
  // output given is out of range. This keeps their lengths equal for askDisplayOptions.
  if (OM_ask_array_length(this, DisplayOutput_OnOffAttId) == 0) {
    OM_set_array_length(this, DisplayOutput_OnOffAttId, ZR_IPVWIZ_OUTPUT_COUNT);
    OM_set_array_length(this, DisplayOutput_LayerAttId, ZR_IPVWIZ_OUTPUT_COUNT);
    OM_set_array_length(this, DisplayOutput_ColorAttId, ZR_IPVWIZ_OUTPUT_COUNT);
  }
  // An output outside the arrays has no element to store into.
  if (output < 0 || output >= ZR_IPVWIZ_OUTPUT_COUNT) return;
  // A negative on/off or colour leaves that element as it is, but the layer is always written. For
  // example, (2, -1, 5, -1) changes only output 2's layer, to 5.
  if (onoff >= 0) OM_set_int_elem(this, DisplayOutput_OnOffAttId, output, onoff);
  OM_set_int_elem(this, DisplayOutput_LayerAttId, output, layer);
  if (colour >= 0) OM_set_int_elem(this, DisplayOutput_ColorAttId, output, colour);
}

// ---- steps ------------------------------------------------------------------------

#define ZR_IPVWIZ_GRAPHIC_TYPE(Step)                                                               \
  void Step::askSWGraphicType(SW_GraphicType_t* type) {                                            \
    *type = static_cast<SW_GraphicType_t>(OM_ask_int(this, SWGraphicTypeAttId));                   \
  }                                                                                                \
  void Step::setSWGraphicType(SW_GraphicType_t type) { OM_set_int(this, SWGraphicTypeAttId, type); }
// Each expansion stores that step's wheel graphic type as an int in its own SWGraphicTypeAttId and
// casts it back when asked.
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_outerrim_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_innerrim_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_section_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_ctpt_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_hub_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_seethru_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_solid_rim_step)
ZR_IPVWIZ_GRAPHIC_TYPE(ZR_IPVWIZ_sw_solid_hub_step)
#undef ZR_IPVWIZ_GRAPHIC_TYPE

namespace {
// Constructing this namespace-scope object at load performs the registration of all 23 classes.
// The type list follows the class numbers from 0x2b (the application) to 0x41 (the display step).
const tessun::ClassRegistrar<ZR_IPVWIZ_app, ZR_IPVWIZ_wel_group, ZR_IPVWIZ_elp_group, ZR_IPVWIZ_ip_group,
                             ZR_IPVWIZ_sw_group, ZR_IPVWIZ_analysis_group, ZR_IPVWIZ_ssl_group,
                             ZR_IPVWIZ_display_group, ZR_IPVWIZ_welcome_step, ZR_IPVWIZ_ellipse_step,
                             ZR_IPVWIZ_ip_step, ZR_IPVWIZ_sw_type_step, ZR_IPVWIZ_sw_outerrim_step,
                             ZR_IPVWIZ_sw_innerrim_step, ZR_IPVWIZ_sw_section_step, ZR_IPVWIZ_sw_ctpt_step,
                             ZR_IPVWIZ_sw_hub_step, ZR_IPVWIZ_sw_seethru_step, ZR_IPVWIZ_sw_solid_rim_step,
                             ZR_IPVWIZ_sw_solid_hub_step, ZR_IPVWIZ_analysis_step, ZR_IPVWIZ_ssl_step,
                             ZR_IPVWIZ_display_step> registrar;
}  // namespace

}  // namespace Corvane
