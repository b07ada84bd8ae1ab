// Registration, stored values and factories of the reflection data wizard's
// application, groups and steps. Every class registers at load under the
// ZR_RDWIZ schema, with its unqualified name and the unqualified schema as
// the older names, in the order of its class number. The 24 attributes take
// the schema's numbers 0 to 0x17, the eleven classes 0x18 to 0x22.
#include "mirrors/zr_rdwiz_classes.h"

#include "mirrors/zr_rdwiz_app.h"

namespace Corvane {

namespace {

constexpr const char* kRdSchema = "Corvane::ZR_RDWIZ";
constexpr const char* kRdGroupBase = "Corvane::ZR_WIZ_step_group";
constexpr const char* kRdStepBase = "Corvane::ZR_WIZ_design_step";
// Flags of a variable-length real array.
constexpr unsigned int kAttFlagsRealArray = 0x201;

tessun::ClassSpec rdClassSpec(const char* name, int* classId, unsigned int number, const char* parent,
                            OM::CreateCallback create, OM::SizeCallback size) {
  return {name, classId, number, tessun::kClassFlagsOrdinary, parent, kRdSchema, true, create, size};
}

// Copies up to three stored reals.
void askTriple(const OM::Object* object, const OM::AttributeId& id, double out[3]) {
  const int stored = OM_ask_array_length(object, id);
  for (int k = 0; k < stored && k < 3; ++k) out[k] = OM_ask_real_elem(object, id, k);
}

void setTriple(OM::Object* object, const OM::AttributeId& id, const double values[3]) {
  OM_set_array_length(object, id, 3);
  for (int k = 0; k < 3; ++k) OM_set_real_elem(object, id, k, values[k]);
}

}  // namespace

// ---- classes ------------------------------------------------------------------

ZR_DEFINE_PERSISTENT_CLASS(ZR_RDWIZ_app, ZR_WIZ_app)

ZR_RDWIZ_app* ZR_RDWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_RDWIZ_app, ZR_WIZ_app>(ZR_RDWIZ_appClassId, title, label, smallBitmap,
                                                          bannerBitmap);
}

#define ZR_RDWIZ_GROUP(Group)                          \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)

ZR_RDWIZ_GROUP(ZR_RDWIZ_wel_group)
ZR_RDWIZ_GROUP(ZR_RDWIZ_eye_group)
ZR_RDWIZ_GROUP(ZR_RDWIZ_face_group)
ZR_RDWIZ_GROUP(ZR_RDWIZ_data_group)
ZR_RDWIZ_GROUP(ZR_RDWIZ_display_group)

#undef ZR_RDWIZ_GROUP

#define ZR_RDWIZ_STEP(Step)                            \
  ZR_DEFINE_PERSISTENT_CLASS(Step, ZR_WIZ_design_step) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)

ZR_RDWIZ_STEP(ZR_RDWIZ_welcome_step)
ZR_RDWIZ_STEP(ZR_RDWIZ_eye_step)
ZR_RDWIZ_STEP(ZR_RDWIZ_face_step)
ZR_RDWIZ_STEP(ZR_RDWIZ_data_step)
ZR_RDWIZ_STEP(ZR_RDWIZ_display_step)

#undef ZR_RDWIZ_STEP

ZR_DEFINE_PLAIN_REGISTRATION(ZR_RDWIZ_wel_group, 0x19, kRdGroupBase, kRdSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_RDWIZ_welcome_step, 0x1e, kRdStepBase, kRdSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_RDWIZ_eye_step, 0x1f, kRdStepBase, kRdSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_RDWIZ_face_step, 0x20, kRdStepBase, kRdSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_RDWIZ_data_step, 0x21, kRdStepBase, kRdSchema)
ZR_DEFINE_PLAIN_REGISTRATION(ZR_RDWIZ_display_step, 0x22, kRdStepBase, kRdSchema)

// One registration function per class with stored values: the rows in the
// order the stored form lists them.
#define ZR_RDWIZ_REGISTER(Class, Number, Parent, Count, ...)                                         \
  void Class::registerClass() {                                                                      \
    using S = Class;                                                                                 \
    static OM::ClassAttributeStruct table[Count];                                                    \
    static bool filled = false;                                                                      \
    [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;                               \
    const tessun::AttributeSpec rows[] = {__VA_ARGS__};                                              \
    registrant = tessun::registerClass(rdClassSpec("Corvane::" #Class, &Class##ClassId, Number, Parent, \
                                                 Create##Class##Callback, SizeOf##Class##Callback),  \
                                       rows, Count, table, filled);                                  \
  }

#define ZR_RDWIZ_ROW(Name, Number, Type, Flags, Elements) \
  {&Name##AttId, #Name, Number, OM::Type, Flags, ZR_MEMBER_OFFSET(S, Name), Elements, nullptr}
#define ZR_RDWIZ_INT(Name, Number) ZR_RDWIZ_ROW(Name, Number, kInteger, tessun::kAttFlagsValue, 0)
#define ZR_RDWIZ_BOOL(Name, Number) ZR_RDWIZ_ROW(Name, Number, kLogical, tessun::kAttFlagsValue, 0)
#define ZR_RDWIZ_REAL(Name, Number) ZR_RDWIZ_ROW(Name, Number, kReal, tessun::kAttFlagsValue, 0)
#define ZR_RDWIZ_REALS(Name, Number) ZR_RDWIZ_ROW(Name, Number, kReal, kAttFlagsRealArray, OM::kRuntimeArray)
#define ZR_RDWIZ_TAG(Name, Number) ZR_RDWIZ_ROW(Name, Number, kTag, tessun::kAttFlagsTag, 0)
#define ZR_RDWIZ_TAGS(Name, Number) ZR_RDWIZ_ROW(Name, Number, kTag, tessun::kAttFlagsTagArray, OM::kRuntimeArray)

ZR_RDWIZ_REGISTER(ZR_RDWIZ_app, 0x18, "Corvane::ZR_WIZ_app", 1,
                  ZR_RDWIZ_ROW(rule_name, 0x0, kString, tessun::kAttFlagsString, 0))
ZR_RDWIZ_REGISTER(ZR_RDWIZ_eye_group, 0x1a, kRdGroupBase, 1, ZR_RDWIZ_TAG(eye_point, 0x1))
ZR_RDWIZ_REGISTER(ZR_RDWIZ_face_group, 0x1b, kRdGroupBase, 6, ZR_RDWIZ_REAL(refractive_index, 0x6),
                  ZR_RDWIZ_REAL(thickness, 0x7), ZR_RDWIZ_TAGS(face_objs, 0x2), ZR_RDWIZ_REALS(face_pnt, 0x4),
                  ZR_RDWIZ_REALS(face_normal, 0x5), ZR_RDWIZ_TAG(FaceCollector, 0x3))
ZR_RDWIZ_REGISTER(ZR_RDWIZ_data_group, 0x1c, kRdGroupBase, 2, ZR_RDWIZ_TAGS(data_objs, 0x8),
                  ZR_RDWIZ_TAG(DataCollector, 0x9))
ZR_RDWIZ_REGISTER(ZR_RDWIZ_display_group, 0x1d, kRdGroupBase, 14, ZR_RDWIZ_INT(resolution, 0xa),
                  ZR_RDWIZ_INT(accuracy, 0xb), ZR_RDWIZ_INT(RED_color, 0xd), ZR_RDWIZ_INT(RED_layer, 0xe),
                  ZR_RDWIZ_INT(RAD_color, 0x10), ZR_RDWIZ_INT(RAD_layer, 0x11), ZR_RDWIZ_INT(RETC_Color, 0x13),
                  ZR_RDWIZ_INT(RETC_Layer, 0x14), ZR_RDWIZ_INT(RATC_Color, 0x16), ZR_RDWIZ_INT(RATC_Layer, 0x17),
                  ZR_RDWIZ_BOOL(RED_OnOff, 0xc), ZR_RDWIZ_BOOL(RAD_OnOff, 0xf), ZR_RDWIZ_BOOL(RETC_OnOff, 0x12),
                  ZR_RDWIZ_BOOL(RATC_OnOff, 0x15))

#undef ZR_RDWIZ_TAGS
#undef ZR_RDWIZ_TAG
#undef ZR_RDWIZ_REALS
#undef ZR_RDWIZ_REAL
#undef ZR_RDWIZ_BOOL
#undef ZR_RDWIZ_INT
#undef ZR_RDWIZ_ROW
#undef ZR_RDWIZ_REGISTER

// ---- application --------------------------------------------------------------

OM::AttributeId ZR_RDWIZ_app::rule_nameAttId;

// ---- eye group ------------------------------------------------------------------

OM::AttributeId ZR_RDWIZ_eye_group::eye_pointAttId;

void ZR_RDWIZ_eye_group::askEyePoint(tag_t* point) { *point = OM_ask_tag(this, eye_pointAttId); }
void ZR_RDWIZ_eye_group::setEyePoint(tag_t point) { OM_set_tag(this, eye_pointAttId, point); }

// ---- face group -----------------------------------------------------------------

OM::AttributeId ZR_RDWIZ_face_group::refractive_indexAttId;
OM::AttributeId ZR_RDWIZ_face_group::thicknessAttId;
OM::AttributeId ZR_RDWIZ_face_group::face_objsAttId;
OM::AttributeId ZR_RDWIZ_face_group::face_pntAttId;
OM::AttributeId ZR_RDWIZ_face_group::face_normalAttId;
OM::AttributeId ZR_RDWIZ_face_group::FaceCollectorAttId;

void ZR_RDWIZ_face_group::askFaceObjs(int* count, tag_t** objects) {
  tessun::askTags(this, face_objsAttId, count, objects);
}
void ZR_RDWIZ_face_group::setFaceObjs(int count, tag_t* objects) {
  tessun::setTags(this, face_objsAttId, count, objects);
}
void ZR_RDWIZ_face_group::askFaceCollector(tag_t* collector) { *collector = OM_ask_tag(this, FaceCollectorAttId); }
void ZR_RDWIZ_face_group::setFaceCollector(tag_t collector) { OM_set_tag(this, FaceCollectorAttId, collector); }
void ZR_RDWIZ_face_group::askFaceDir(double point[3], double direction[3]) {
  askTriple(this, face_pntAttId, point);
  askTriple(this, face_normalAttId, direction);
}
void ZR_RDWIZ_face_group::setFaceDir(const double point[3], const double direction[3]) {
  setTriple(this, face_pntAttId, point);
  setTriple(this, face_normalAttId, direction);
}
void ZR_RDWIZ_face_group::askFaceParameters(double* refractiveIndex, double* thickness) {
  *refractiveIndex = OM_ask_real(this, refractive_indexAttId);
  *thickness = OM_ask_real(this, thicknessAttId);
}
void ZR_RDWIZ_face_group::setFaceParameters(double refractiveIndex, double thickness) {
  OM_set_real(this, refractive_indexAttId, refractiveIndex);
  OM_set_real(this, thicknessAttId, thickness);
}

// ---- data group -----------------------------------------------------------------

OM::AttributeId ZR_RDWIZ_data_group::data_objsAttId;
OM::AttributeId ZR_RDWIZ_data_group::DataCollectorAttId;

void ZR_RDWIZ_data_group::askDataObjs(int* count, tag_t** objects) {
  tessun::askTags(this, data_objsAttId, count, objects);
}
void ZR_RDWIZ_data_group::setDataObjs(int count, tag_t* objects) {
  tessun::setTags(this, data_objsAttId, count, objects);
}
void ZR_RDWIZ_data_group::askDataCollector(tag_t* collector) { *collector = OM_ask_tag(this, DataCollectorAttId); }
void ZR_RDWIZ_data_group::setDataCollector(tag_t collector) { OM_set_tag(this, DataCollectorAttId, collector); }

// ---- display group --------------------------------------------------------------

OM::AttributeId ZR_RDWIZ_display_group::resolutionAttId;
OM::AttributeId ZR_RDWIZ_display_group::accuracyAttId;
OM::AttributeId ZR_RDWIZ_display_group::RED_colorAttId;
OM::AttributeId ZR_RDWIZ_display_group::RED_layerAttId;
OM::AttributeId ZR_RDWIZ_display_group::RAD_colorAttId;
OM::AttributeId ZR_RDWIZ_display_group::RAD_layerAttId;
OM::AttributeId ZR_RDWIZ_display_group::RETC_ColorAttId;
OM::AttributeId ZR_RDWIZ_display_group::RETC_LayerAttId;
OM::AttributeId ZR_RDWIZ_display_group::RATC_ColorAttId;
OM::AttributeId ZR_RDWIZ_display_group::RATC_LayerAttId;
OM::AttributeId ZR_RDWIZ_display_group::RED_OnOffAttId;
OM::AttributeId ZR_RDWIZ_display_group::RAD_OnOffAttId;
OM::AttributeId ZR_RDWIZ_display_group::RETC_OnOffAttId;
OM::AttributeId ZR_RDWIZ_display_group::RATC_OnOffAttId;

namespace {

// Each output's flag, colour and layer attributes, in output order.
struct OutputIds {
  const OM::AttributeId* onOff;
  const OM::AttributeId* color;
  const OM::AttributeId* layer;
};

const OutputIds& outputIds(int output) {
  using D = ZR_RDWIZ_display_group;
  static const OutputIds ids[4] = {
      {&D::RED_OnOffAttId, &D::RED_colorAttId, &D::RED_layerAttId},
      {&D::RAD_OnOffAttId, &D::RAD_colorAttId, &D::RAD_layerAttId},
      {&D::RETC_OnOffAttId, &D::RETC_ColorAttId, &D::RETC_LayerAttId},
      {&D::RATC_OnOffAttId, &D::RATC_ColorAttId, &D::RATC_LayerAttId},
  };
  return ids[output];
}

}  // namespace

ZR_RDWIZ_display_s ZR_RDWIZ_display_group::askDisplay() {
  ZR_RDWIZ_display_s d;
  d.resolution = OM_ask_int(this, resolutionAttId);
  d.accuracy = OM_ask_int(this, accuracyAttId);
  for (int i = 0; i < 4; ++i) {
    d.create[i] = OM_ask_logical(this, *outputIds(i).onOff);
    d.color[i] = OM_ask_int(this, *outputIds(i).color);
    d.layer[i] = OM_ask_int(this, *outputIds(i).layer);
  }
  return d;
}

void ZR_RDWIZ_display_group::setDisplay(const ZR_RDWIZ_display_s& d) {
  OM_set_int(this, resolutionAttId, d.resolution);
  OM_set_int(this, accuracyAttId, d.accuracy);
  for (int i = 0; i < 4; ++i) {
    OM_set_logical(this, *outputIds(i).onOff, d.create[i]);
    OM_set_int(this, *outputIds(i).color, d.color[i]);
    OM_set_int(this, *outputIds(i).layer, d.layer[i]);
  }
}

void ZR_RDWIZ_display_group::askDisplayParameters(int* resolution, int* accuracy, bool* redOn, int* redColor,
                                                  int* redLayer, bool* radOn, int* radColor, int* radLayer,
                                                  bool* retcOn, int* retcColor, int* retcLayer, bool* ratcOn,
                                                  int* ratcColor, int* ratcLayer) {
  const ZR_RDWIZ_display_s d = askDisplay();
  *resolution = d.resolution;
  *accuracy = d.accuracy;
  bool* on[4] = {redOn, radOn, retcOn, ratcOn};
  int* color[4] = {redColor, radColor, retcColor, ratcColor};
  int* layer[4] = {redLayer, radLayer, retcLayer, ratcLayer};
  for (int i = 0; i < 4; ++i) {
    *on[i] = d.create[i];
    *color[i] = d.color[i];
    *layer[i] = d.layer[i];
  }
}

void ZR_RDWIZ_display_group::setDisplayParameters(int resolution, int accuracy, bool redOn, int redColor,
                                                  int redLayer, bool radOn, int radColor, int radLayer,
                                                  bool retcOn, int retcColor, int retcLayer, bool ratcOn,
                                                  int ratcColor, int ratcLayer) {
  ZR_RDWIZ_display_s d;
  d.resolution = resolution;
  d.accuracy = accuracy;
  const bool on[4] = {redOn, radOn, retcOn, ratcOn};
  const int color[4] = {redColor, radColor, retcColor, ratcColor};
  const int layer[4] = {redLayer, radLayer, retcLayer, ratcLayer};
  for (int i = 0; i < 4; ++i) {
    d.create[i] = on[i];
    d.color[i] = color[i];
    d.layer[i] = layer[i];
  }
  setDisplay(d);
}

// ---- registration at load -------------------------------------------------------

namespace {
struct RdRegistrar {
  RdRegistrar() {
    using F = ZR_RDWIZ_face_group;
    using D = ZR_RDWIZ_display_group;
    OM::AttributeId* ids[] = {
        &ZR_RDWIZ_app::rule_nameAttId, &ZR_RDWIZ_eye_group::eye_pointAttId, &F::refractive_indexAttId,
        &F::thicknessAttId, &F::face_objsAttId, &F::face_pntAttId, &F::face_normalAttId, &F::FaceCollectorAttId,
        &ZR_RDWIZ_data_group::data_objsAttId, &ZR_RDWIZ_data_group::DataCollectorAttId, &D::resolutionAttId,
        &D::accuracyAttId, &D::RED_colorAttId, &D::RED_layerAttId, &D::RAD_colorAttId, &D::RAD_layerAttId,
        &D::RETC_ColorAttId, &D::RETC_LayerAttId, &D::RATC_ColorAttId, &D::RATC_LayerAttId, &D::RED_OnOffAttId,
        &D::RAD_OnOffAttId, &D::RETC_OnOffAttId, &D::RATC_OnOffAttId,
    };
    tessun::resetAttributeIds(ids, static_cast<int>(sizeof ids / sizeof ids[0]));
    ZR_RDWIZ_app::registerClass();
    ZR_RDWIZ_wel_group::registerClass();
    ZR_RDWIZ_eye_group::registerClass();
    ZR_RDWIZ_face_group::registerClass();
    ZR_RDWIZ_data_group::registerClass();
    ZR_RDWIZ_display_group::registerClass();
    ZR_RDWIZ_welcome_step::registerClass();
    ZR_RDWIZ_eye_step::registerClass();
    ZR_RDWIZ_face_step::registerClass();
    ZR_RDWIZ_data_step::registerClass();
    ZR_RDWIZ_display_step::registerClass();
  }
} rdRegistrar;
}  // namespace

}  // namespace Corvane
