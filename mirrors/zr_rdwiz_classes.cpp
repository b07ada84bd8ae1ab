// Registration, stored values and factories of the reflection data wizard's
// application, groups and steps. Every class registers at load under the
// ZR_RDWIZ schema, with its unqualified name and the unqualified schema as
// the older names, in the order of its class number. The 24 attributes take
// the schema's numbers 0 to 0x17, the eleven classes 0x18 to 0x22.
#include "mirrors/zr_rdwiz_classes.h"

#include "mirrors/zr_rdwiz_app.h"

namespace Corvane {

namespace {

// The schema every class below is defined under; the application's definition passes it too, next
// to its base's qualified name.
constexpr const char* kRdSchema = "Corvane::ZR_RDWIZ";

// Copies up to three stored reals.
void askTriple(const OM::Object* object, const OM::AttributeId& id, double out[3]) {
  // Before the first store the length is 0 and nothing is written, so `out` keeps what the caller
  // put in it; a stored list of 2 leaves out[2] untouched.
  const int stored = OM_ask_array_length(object, id);
  for (int k = 0; k < stored && k < 3; ++k) out[k] = OM_ask_real_elem(object, id, k);
}

// The length is set to 3 before the elements are written, so a list of any earlier length ends
// with exactly three reals.
void setTriple(OM::Object* object, const OM::AttributeId& id, const double values[3]) {
  OM_set_array_length(object, id, 3);
  for (int k = 0; k < 3; ++k) OM_set_real_elem(object, id, k, values[k]);
}

}  // namespace

// ---- classes ------------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_RDWIZ_app, ZR_WIZ_app, 0x18, "Corvane::ZR_WIZ_app", kRdSchema)

ZR_RDWIZ_app* ZR_RDWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  // Created through the base's factory under this class's id, with the four display strings passed
  // through unchanged.
  return tessun::createObjectAs<ZR_RDWIZ_app, ZR_WIZ_app>(ZR_RDWIZ_appClassId, title, label, smallBitmap,
                                                          bannerBitmap);
}


// A group's class number is 0x19 plus its ZR_RDWIZ_group_index, so the welcome group is 0x19 and
// the display group 0x1d; the steps follow the same order from 0x1e.
ZR_DEFINE_GROUP_CLASS(ZR_RDWIZ_wel_group, 0x19, kRdSchema)
ZR_DEFINE_GROUP_CLASS(ZR_RDWIZ_eye_group, 0x1a, kRdSchema)
ZR_DEFINE_GROUP_CLASS(ZR_RDWIZ_face_group, 0x1b, kRdSchema)
ZR_DEFINE_GROUP_CLASS(ZR_RDWIZ_data_group, 0x1c, kRdSchema)
ZR_DEFINE_GROUP_CLASS(ZR_RDWIZ_display_group, 0x1d, kRdSchema)



ZR_DEFINE_STEP_CLASS(ZR_RDWIZ_welcome_step, 0x1e, kRdSchema)
ZR_DEFINE_STEP_CLASS(ZR_RDWIZ_eye_step, 0x1f, kRdSchema)
ZR_DEFINE_STEP_CLASS(ZR_RDWIZ_face_step, 0x20, kRdSchema)
ZR_DEFINE_STEP_CLASS(ZR_RDWIZ_data_step, 0x21, kRdSchema)
ZR_DEFINE_STEP_CLASS(ZR_RDWIZ_display_step, 0x22, kRdSchema)


// ---- face group -----------------------------------------------------------------

void ZR_RDWIZ_face_group::askFaceDir(double point[3], double direction[3]) {
  // The point and the direction are two separate real lists, read one after the other.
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

// ---- display group --------------------------------------------------------------

namespace {

// Each output's flag, colour and layer attributes, in output order.
struct OutputIds {
  // The ids are class statics of the display group, so the table holds their addresses rather than
  // copies.
  const OM::AttributeId* onOff;
  const OM::AttributeId* color;
  const OM::AttributeId* layer;
};

const OutputIds& outputIds(int output) {
  using D = ZR_RDWIZ_display_group;
  // Built on the first call; row i serves the output of ZR_RDWIZ_output value i: RED reflected
  // data, RAD refracted data, RETC reflected trace curves, RATC refracted trace curves.
  static const OutputIds ids[4] = {
      {&D::RED_OnOffAttId, &D::RED_colorAttId, &D::RED_layerAttId},
      {&D::RAD_OnOffAttId, &D::RAD_colorAttId, &D::RAD_layerAttId},
      {&D::RETC_OnOffAttId, &D::RETC_ColorAttId, &D::RETC_LayerAttId},
      {&D::RATC_OnOffAttId, &D::RATC_ColorAttId, &D::RATC_LayerAttId},
  };
  // `output` is taken to be 0 to 3.
  return ids[output];
}

}  // namespace

ZR_RDWIZ_display_s ZR_RDWIZ_display_group::askDisplay() {
  // Every field of the record's built-in values is overwritten below.
  ZR_RDWIZ_display_s d;
  d.resolution = OM_ask_int(this, resolutionAttId);
  d.accuracy = OM_ask_int(this, accuracyAttId);
  for (int i = 0; i < 4; ++i) {
    // For i = 2 this reads RETC_OnOff, RETC_Color and RETC_Layer into create[2], color[2] and
    // layer[2].
    d.create[i] = OM_ask_logical(this, *outputIds(i).onOff);
    d.color[i] = OM_ask_int(this, *outputIds(i).color);
    d.layer[i] = OM_ask_int(this, *outputIds(i).layer);
  }
  return d;
}

void ZR_RDWIZ_display_group::setDisplay(const ZR_RDWIZ_display_s& d) {
  // All fourteen attributes are written, so no value stays from an earlier store.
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
  // Reads through askDisplay, so the mapping from outputs to attributes lives only in outputIds.
  const ZR_RDWIZ_display_s d = askDisplay();
  *resolution = d.resolution;
  *accuracy = d.accuracy;
  // The caller's pointers, grouped by output, so that one loop hands out each output's three
  // values.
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
  // The record's built-in values are all replaced from the arguments before the single write.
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
  // The fourteen-argument form ends in the same write as the record form, so both store the same
  // attributes.
  setDisplay(d);
}

// ---- registration at load -------------------------------------------------------

namespace {
// Registers the classes at load. The type list runs from the application through the five groups
// to the five steps, which matches class numbers 0x18 to 0x22.
const tessun::ClassRegistrar<ZR_RDWIZ_app, ZR_RDWIZ_wel_group, ZR_RDWIZ_eye_group, ZR_RDWIZ_face_group,
                             ZR_RDWIZ_data_group, ZR_RDWIZ_display_group, ZR_RDWIZ_welcome_step, ZR_RDWIZ_eye_step,
                             ZR_RDWIZ_face_step, ZR_RDWIZ_data_step, ZR_RDWIZ_display_step>
    rdwizClasses;
}  // namespace

}  // namespace Corvane
