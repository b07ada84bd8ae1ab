// The direct field of view application's registration under the ZR_DFVWIZ
// schema and its stored values: every input of a run lives here, the groups
// and steps keep none of their own.
#include "vision/zr_dfvwiz_app.h"

#include "host/memory.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_DFVWIZ_app, ZR_WIZ_app, 0x18, "Corvane::ZR_WIZ_app", "Corvane::ZR_DFVWIZ")

namespace {
// Registers the application class when this object is constructed at namespace scope.
const tessun::ClassRegistrar<ZR_DFVWIZ_app> appRegistrar;

// A run-time tag array into a caller's copy; the output is left as it is
// for none.
void dfvAskTags(const OM::Object* object, const OM::AttributeId& id, int* count, tag_t** tags) {
  *count = OM_ask_array_length(object, id);
  // The count is always written. With a null `tags` or a count of zero or less, `*tags` is left
  // untouched, so the caller must not free it in that case.
  if (!tags || *count <= 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  // The copy is allocated with SM_alloc, and the caller owns it.
  for (int i = 0; i < *count; ++i) (*tags)[i] = OM_ask_tag_elem(object, id, i);
}

void dfvSetTags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  // A negative count clears the list. With a count of zero `tags` is never read, so it may be
  // null.
  if (count < 0) count = 0;
  OM_set_array_length(object, id, count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(object, id, i, tags[i]);
}

// setDisplayOptions gives the three parallel display arrays this many rows on first use. Rows
// outside 0 to 3 are ignored.
constexpr int kDisplayRows = 4;
}  // namespace

ZR_DFVWIZ_app* ZR_DFVWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_DFVWIZ_app, ZR_WIZ_app>(ZR_DFVWIZ_appClassId, title, label, smallBitmap,
                                                           bannerBitmap);
}

// A null name is stored as an empty string, and askRuleName reads that back as null.
void ZR_DFVWIZ_app::setRuleName(const char* name) { OM_set_string(this, RuleNameAttId, name ? name : ""); }
void ZR_DFVWIZ_app::askRuleName(char** name) {
  // A missing or empty string gives null. Otherwise the caller gets a host-memory copy it must
  // free.
  const char* text = OM_ask_string(this, RuleNameAttId);
  *name = text && *text ? SM_string_copy(text) : nullptr;
}
void ZR_DFVWIZ_app::askEyePoints(int side, double xyz[3]) {
  // The six reals are interleaved by side: coordinate i of side s sits at index i*2+s. For
  // example, left x is at 0, left y at 2, and right z at 5.
  for (int i = 0; i < 3; ++i) xyz[i] = OM_ask_real_elem(this, EyePointsAttId, i * 2 + side);
}
void ZR_DFVWIZ_app::setEyePoints(int side, const double xyz[3]) {
  for (int i = 0; i < 3; ++i) OM_set_real_elem(this, EyePointsAttId, i * 2 + side, xyz[i]);
}

// The four eye angles fill slots 0 to 3 of their array, and the two head angles fill slots 0 and 1
// of theirs. Each option is stored beside its angles.
void ZR_DFVWIZ_app::setAngLimitValue(int eyeOption, const double eyeAngles[4], int headOption,
                                     const double headAngles[2]) {
  OM_set_int(this, EyeRotationOptionAttId, eyeOption);
  for (int i = 0; i < 4; ++i) OM_set_real_elem(this, EyeRotationAngsAttId, i, eyeAngles[i]);
  OM_set_int(this, HeadTurnOptionAttId, headOption);
  for (int i = 0; i < 2; ++i) OM_set_real_elem(this, HeadTurnAngsAttId, i, headAngles[i]);
}
void ZR_DFVWIZ_app::askAngLimitValue(int* eyeOption, double eyeAngles[4], int* headOption, double headAngles[2]) {
  *eyeOption = OM_ask_int(this, EyeRotationOptionAttId);
  for (int i = 0; i < 4; ++i) eyeAngles[i] = OM_ask_real_elem(this, EyeRotationAngsAttId, i);
  *headOption = OM_ask_int(this, HeadTurnOptionAttId);
  for (int i = 0; i < 2; ++i) headAngles[i] = OM_ask_real_elem(this, HeadTurnAngsAttId, i);
}

void ZR_DFVWIZ_app::askBoundaryContainer(int* count, tag_t** tags) {
  dfvAskTags(this, BoundaryContainerAttId, count, tags);
}
void ZR_DFVWIZ_app::setBoundaryContainer(int count, const tag_t* tags) {
  dfvSetTags(this, BoundaryContainerAttId, count, tags);
}
void ZR_DFVWIZ_app::askFaceContainer(int* count, tag_t** tags) { dfvAskTags(this, FaceContainerAttId, count, tags); }
void ZR_DFVWIZ_app::setFaceContainer(int count, const tag_t* tags) {
  dfvSetTags(this, FaceContainerAttId, count, tags);
}

// On and layer are preset to -1 so that an out-of-range row reads -1. Colour is not preset, so it
// stays as the caller left it. The bound comes from the on/off array alone, which relies on
// setDisplayOptions sizing all three arrays together.
void ZR_DFVWIZ_app::askDisplayOptions(int row, int* on, int* layer, int* colour) {
  if (on) *on = -1;
  if (layer) *layer = -1;
  if (row < 0 || row >= OM_ask_array_length(this, DisplayOutput_OnOffAttId)) return;
  if (on) *on = OM_ask_int_elem(this, DisplayOutput_OnOffAttId, row);
  if (layer) *layer = OM_ask_int_elem(this, DisplayOutput_LayerAttId, row);
  if (colour) *colour = OM_ask_int_elem(this, DisplayOutput_ColorAttId, row);
}

void ZR_DFVWIZ_app::setDisplayOptions(int row, int on, int layer, int colour) {
  // The first set on an empty record sizes all three arrays to kDisplayRows at once. This keeps
  // their lengths equal.
  if (OM_ask_array_length(this, DisplayOutput_OnOffAttId) == 0) {
    OM_set_array_length(this, DisplayOutput_OnOffAttId, kDisplayRows);
    OM_set_array_length(this, DisplayOutput_LayerAttId, kDisplayRows);
    OM_set_array_length(this, DisplayOutput_ColorAttId, kDisplayRows);
  }
  // A row outside 0 to 3 is dropped only after the sizing above, so an invalid first call still
  // creates the rows.
  if (row < 0 || row >= kDisplayRows) return;
  OM_set_int_elem(this, DisplayOutput_OnOffAttId, row, on);
  OM_set_int_elem(this, DisplayOutput_LayerAttId, row, layer);
  // A negative colour keeps the stored one. For example, setDisplayOptions(1, 1, 5, -1) changes
  // only row 1's on flag and layer.
  if (colour >= 0) OM_set_int_elem(this, DisplayOutput_ColorAttId, row, colour);
}

// Either output may be null, and only the non-null ones are read.
void ZR_DFVWIZ_app::askExtensionOptions(int* option, double* length) {
  if (option) *option = OM_ask_int(this, ExtensionOptionAttId);
  if (length) *length = OM_ask_real(this, ExtensionLengthAttId);
}
void ZR_DFVWIZ_app::setExtensionOptions(int option, double length) {
  OM_set_int(this, ExtensionOptionAttId, option);
  OM_set_real(this, ExtensionLengthAttId, length);
}

}  // namespace Corvane
