// The direct field of view application's registration under the ZR_DFVWIZ
// schema and its stored values: every input of a run lives here, the groups
// and steps keep none of their own.
#include "vision/zr_dfvwiz_app.h"

#include "host/memory.h"

namespace Corvane {

ZR_DEFINE_PERSISTENT_CLASS(ZR_DFVWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_DFVWIZ_app::EyePointsAttId;
OM::AttributeId ZR_DFVWIZ_app::EyeRotationAngsAttId;
OM::AttributeId ZR_DFVWIZ_app::HeadTurnAngsAttId;
OM::AttributeId ZR_DFVWIZ_app::ExtensionLengthAttId;
OM::AttributeId ZR_DFVWIZ_app::RuleNameAttId;
OM::AttributeId ZR_DFVWIZ_app::BoundaryContainerAttId;
OM::AttributeId ZR_DFVWIZ_app::FaceContainerAttId;
OM::AttributeId ZR_DFVWIZ_app::DisplayOutput_OnOffAttId;
OM::AttributeId ZR_DFVWIZ_app::DisplayOutput_LayerAttId;
OM::AttributeId ZR_DFVWIZ_app::DisplayOutput_ColorAttId;
OM::AttributeId ZR_DFVWIZ_app::EyeTypeOptionAttId;
OM::AttributeId ZR_DFVWIZ_app::LeftPointIDAttId;
OM::AttributeId ZR_DFVWIZ_app::RightPointIDAttId;
OM::AttributeId ZR_DFVWIZ_app::LimitTypeOptionAttId;
OM::AttributeId ZR_DFVWIZ_app::EyeRotationOptionAttId;
OM::AttributeId ZR_DFVWIZ_app::HeadTurnOptionAttId;
OM::AttributeId ZR_DFVWIZ_app::FilterAttId;
OM::AttributeId ZR_DFVWIZ_app::BoundaryCollectorAttId;
OM::AttributeId ZR_DFVWIZ_app::FaceCollectorAttId;
OM::AttributeId ZR_DFVWIZ_app::ExtensionOptionAttId;
OM::AttributeId ZR_DFVWIZ_app::CheckOptionAttId;
OM::AttributeId ZR_DFVWIZ_app::isSelectLPtAttId;
OM::AttributeId ZR_DFVWIZ_app::isSelectRPtAttId;
OM::AttributeId ZR_DFVWIZ_app::Click_ApplyAttId;

namespace {
constexpr int kAttributeCount = 24;
}  // namespace

void ZR_DFVWIZ_app::registerClass() {
  using A = ZR_DFVWIZ_app;
  static OM::ClassAttributeStruct table[kAttributeCount];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  constexpr unsigned int kVar = OM::kRuntimeArray;
  constexpr unsigned int kValue = tessun::kAttFlagsValue;
  constexpr unsigned int kTag = tessun::kAttFlagsTag;
  constexpr unsigned int kArray = tessun::kAttFlagsString;
  const tessun::AttributeSpec rows[kAttributeCount] = {
      {&EyePointsAttId, "EyePoints", 2, OM::kReal, kValue, ZR_MEMBER_OFFSET(A, EyePoints), 6, nullptr},
      {&EyeRotationAngsAttId, "EyeRotationAngs", 9, OM::kReal, kValue, ZR_MEMBER_OFFSET(A, EyeRotationAngs), 4,
       nullptr},
      {&HeadTurnAngsAttId, "HeadTurnAngs", 11, OM::kReal, kValue, ZR_MEMBER_OFFSET(A, HeadTurnAngs), 2, nullptr},
      {&ExtensionLengthAttId, "ExtensionLength", 21, OM::kReal, kValue, ZR_MEMBER_OFFSET(A, ExtensionLength), 0,
       nullptr},
      {&RuleNameAttId, "RuleName", 0, OM::kString, kArray, ZR_MEMBER_OFFSET(A, RuleName), 0, nullptr},
      {&BoundaryContainerAttId, "BoundaryContainer", 13, OM::kTag, tessun::kAttFlagsTagArray,
       ZR_MEMBER_OFFSET(A, BoundaryContainer), kVar, nullptr},
      {&FaceContainerAttId, "FaceContainer", 14, OM::kTag, tessun::kAttFlagsTagArray,
       ZR_MEMBER_OFFSET(A, FaceContainer), kVar, nullptr},
      {&DisplayOutput_OnOffAttId, "DisplayOutput_OnOff", 17, OM::kInteger, kArray,
       ZR_MEMBER_OFFSET(A, DisplayOutput_OnOff), kVar, nullptr},
      {&DisplayOutput_LayerAttId, "DisplayOutput_Layer", 18, OM::kInteger, kArray,
       ZR_MEMBER_OFFSET(A, DisplayOutput_Layer), kVar, nullptr},
      {&DisplayOutput_ColorAttId, "DisplayOutput_Color", 19, OM::kInteger, kArray,
       ZR_MEMBER_OFFSET(A, DisplayOutput_Color), kVar, nullptr},
      {&EyeTypeOptionAttId, "EyeTypeOption", 1, OM::kInteger, kValue, ZR_MEMBER_OFFSET(A, EyeTypeOption), 0,
       nullptr},
      {&LeftPointIDAttId, "LeftPointID", 3, OM::kTag, kTag, ZR_MEMBER_OFFSET(A, LeftPointID), 0, nullptr},
      {&RightPointIDAttId, "RightPointID", 4, OM::kTag, kTag, ZR_MEMBER_OFFSET(A, RightPointID), 0, nullptr},
      {&LimitTypeOptionAttId, "LimitTypeOption", 7, OM::kInteger, kValue, ZR_MEMBER_OFFSET(A, LimitTypeOption), 0,
       nullptr},
      {&EyeRotationOptionAttId, "EyeRotationOption", 8, OM::kInteger, kValue,
       ZR_MEMBER_OFFSET(A, EyeRotationOption), 0, nullptr},
      {&HeadTurnOptionAttId, "HeadTurnOption", 10, OM::kInteger, kValue, ZR_MEMBER_OFFSET(A, HeadTurnOption), 0,
       nullptr},
      {&FilterAttId, "Filter", 12, OM::kInteger, kValue, ZR_MEMBER_OFFSET(A, Filter), 0, nullptr},
      {&BoundaryCollectorAttId, "BoundaryCollector", 15, OM::kTag, kTag, ZR_MEMBER_OFFSET(A, BoundaryCollector), 0,
       nullptr},
      {&FaceCollectorAttId, "FaceCollector", 16, OM::kTag, kTag, ZR_MEMBER_OFFSET(A, FaceCollector), 0, nullptr},
      {&ExtensionOptionAttId, "ExtensionOption", 20, OM::kInteger, kValue, ZR_MEMBER_OFFSET(A, ExtensionOption), 0,
       nullptr},
      {&CheckOptionAttId, "CheckOption", 22, OM::kInteger, kValue, ZR_MEMBER_OFFSET(A, CheckOption), 0, nullptr},
      {&isSelectLPtAttId, "isSelectLPt", 5, OM::kLogical, kValue, ZR_MEMBER_OFFSET(A, isSelectLPt), 0, nullptr},
      {&isSelectRPtAttId, "isSelectRPt", 6, OM::kLogical, kValue, ZR_MEMBER_OFFSET(A, isSelectRPt), 0, nullptr},
      {&Click_ApplyAttId, "Click_Apply", 23, OM::kLogical, kValue, ZR_MEMBER_OFFSET(A, Click_Apply), 0, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_DFVWIZ_app", &ZR_DFVWIZ_appClassId, 0x18, tessun::kClassFlagsOrdinary,
                                 "Corvane::ZR_WIZ_app", "Corvane::ZR_DFVWIZ", true, CreateZR_DFVWIZ_appCallback,
                                 SizeOfZR_DFVWIZ_appCallback};
  registrant = tessun::registerClass(cls, rows, kAttributeCount, table, filled);
}

namespace {
struct AppRegistrar {
  AppRegistrar() {
    using A = ZR_DFVWIZ_app;
    OM::AttributeId* const ids[kAttributeCount] = {
        &A::EyePointsAttId,         &A::EyeRotationAngsAttId,   &A::HeadTurnAngsAttId,
        &A::ExtensionLengthAttId,   &A::RuleNameAttId,          &A::BoundaryContainerAttId,
        &A::FaceContainerAttId,     &A::DisplayOutput_OnOffAttId, &A::DisplayOutput_LayerAttId,
        &A::DisplayOutput_ColorAttId, &A::EyeTypeOptionAttId,   &A::LeftPointIDAttId,
        &A::RightPointIDAttId,      &A::LimitTypeOptionAttId,   &A::EyeRotationOptionAttId,
        &A::HeadTurnOptionAttId,    &A::FilterAttId,            &A::BoundaryCollectorAttId,
        &A::FaceCollectorAttId,     &A::ExtensionOptionAttId,   &A::CheckOptionAttId,
        &A::isSelectLPtAttId,       &A::isSelectRPtAttId,       &A::Click_ApplyAttId};
    tessun::resetAttributeIds(ids, kAttributeCount);
    ZR_DFVWIZ_app::registerClass();
  }
} appRegistrar;

// A run-time tag array into a caller's copy; the output is left as it is
// for none.
void dfvAskTags(const OM::Object* object, const OM::AttributeId& id, int* count, tag_t** tags) {
  *count = OM_ask_array_length(object, id);
  if (!tags || *count <= 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<std::size_t>(*count)));
  for (int i = 0; i < *count; ++i) (*tags)[i] = OM_ask_tag_elem(object, id, i);
}

void dfvSetTags(OM::Object* object, const OM::AttributeId& id, int count, const tag_t* tags) {
  if (count < 0) count = 0;
  OM_set_array_length(object, id, count);
  for (int i = 0; i < count; ++i) OM_set_tag_elem(object, id, i, tags[i]);
}

constexpr int kDisplayRows = 4;
}  // namespace

ZR_DFVWIZ_app* ZR_DFVWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObjectAs<ZR_DFVWIZ_app, ZR_WIZ_app>(ZR_DFVWIZ_appClassId, title, label, smallBitmap,
                                                           bannerBitmap);
}

void ZR_DFVWIZ_app::setRuleName(const char* name) { OM_set_string(this, RuleNameAttId, name ? name : ""); }
void ZR_DFVWIZ_app::askRuleName(char** name) {
  const char* text = OM_ask_string(this, RuleNameAttId);
  *name = text && *text ? SM_string_copy(text) : nullptr;
}
void ZR_DFVWIZ_app::askEyeTypeOption(int* option) { *option = OM_ask_int(this, EyeTypeOptionAttId); }
void ZR_DFVWIZ_app::setEyeTypeOption(int option) { OM_set_int(this, EyeTypeOptionAttId, option); }
void ZR_DFVWIZ_app::askEyePoints(int side, double xyz[3]) {
  for (int i = 0; i < 3; ++i) xyz[i] = OM_ask_real_elem(this, EyePointsAttId, i * 2 + side);
}
void ZR_DFVWIZ_app::setEyePoints(int side, const double xyz[3]) {
  for (int i = 0; i < 3; ++i) OM_set_real_elem(this, EyePointsAttId, i * 2 + side, xyz[i]);
}
void ZR_DFVWIZ_app::askLeftPointID(tag_t* point) { *point = OM_ask_tag(this, LeftPointIDAttId); }
void ZR_DFVWIZ_app::setLeftPointID(tag_t point) { OM_set_tag(this, LeftPointIDAttId, point); }
void ZR_DFVWIZ_app::askRightPointID(tag_t* point) { *point = OM_ask_tag(this, RightPointIDAttId); }
void ZR_DFVWIZ_app::setRightPointID(tag_t point) { OM_set_tag(this, RightPointIDAttId, point); }
bool ZR_DFVWIZ_app::isLPtSelected() { return OM_ask_logical(this, isSelectLPtAttId); }
void ZR_DFVWIZ_app::setSelectLPt(bool selected) { OM_set_logical(this, isSelectLPtAttId, selected); }
bool ZR_DFVWIZ_app::isRPtSelected() { return OM_ask_logical(this, isSelectRPtAttId); }
void ZR_DFVWIZ_app::setSelectRPt(bool selected) { OM_set_logical(this, isSelectRPtAttId, selected); }
void ZR_DFVWIZ_app::askLimitTypeOption(int* option) { *option = OM_ask_int(this, LimitTypeOptionAttId); }
void ZR_DFVWIZ_app::setLimitTypeOption(int option) { OM_set_int(this, LimitTypeOptionAttId, option); }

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

void ZR_DFVWIZ_app::askGeoFilter(int* filter) { *filter = OM_ask_int(this, FilterAttId); }
void ZR_DFVWIZ_app::setGeoFilter(int filter) { OM_set_int(this, FilterAttId, filter); }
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
void ZR_DFVWIZ_app::askBoundaryCollector(tag_t* collector) { *collector = OM_ask_tag(this, BoundaryCollectorAttId); }
void ZR_DFVWIZ_app::setBoundaryCollector(tag_t collector) { OM_set_tag(this, BoundaryCollectorAttId, collector); }
void ZR_DFVWIZ_app::askFaceCollector(tag_t* collector) { *collector = OM_ask_tag(this, FaceCollectorAttId); }
void ZR_DFVWIZ_app::setFaceCollector(tag_t collector) { OM_set_tag(this, FaceCollectorAttId, collector); }

void ZR_DFVWIZ_app::askDisplayOptions(int row, int* on, int* layer, int* colour) {
  if (on) *on = -1;
  if (layer) *layer = -1;
  if (row < 0 || row >= OM_ask_array_length(this, DisplayOutput_OnOffAttId)) return;
  if (on) *on = OM_ask_int_elem(this, DisplayOutput_OnOffAttId, row);
  if (layer) *layer = OM_ask_int_elem(this, DisplayOutput_LayerAttId, row);
  if (colour) *colour = OM_ask_int_elem(this, DisplayOutput_ColorAttId, row);
}

void ZR_DFVWIZ_app::setDisplayOptions(int row, int on, int layer, int colour) {
  if (OM_ask_array_length(this, DisplayOutput_OnOffAttId) == 0) {
    OM_set_array_length(this, DisplayOutput_OnOffAttId, kDisplayRows);
    OM_set_array_length(this, DisplayOutput_LayerAttId, kDisplayRows);
    OM_set_array_length(this, DisplayOutput_ColorAttId, kDisplayRows);
  }
  if (row < 0 || row >= kDisplayRows) return;
  OM_set_int_elem(this, DisplayOutput_OnOffAttId, row, on);
  OM_set_int_elem(this, DisplayOutput_LayerAttId, row, layer);
  if (colour >= 0) OM_set_int_elem(this, DisplayOutput_ColorAttId, row, colour);
}

void ZR_DFVWIZ_app::askExtensionOptions(int* option, double* length) {
  if (option) *option = OM_ask_int(this, ExtensionOptionAttId);
  if (length) *length = OM_ask_real(this, ExtensionLengthAttId);
}
void ZR_DFVWIZ_app::setExtensionOptions(int option, double length) {
  OM_set_int(this, ExtensionOptionAttId, option);
  OM_set_real(this, ExtensionLengthAttId, length);
}
void ZR_DFVWIZ_app::askCheckOption(int* option) { *option = OM_ask_int(this, CheckOptionAttId); }
void ZR_DFVWIZ_app::setCheckOption(int option) { OM_set_int(this, CheckOptionAttId, option); }
bool ZR_DFVWIZ_app::askClickApply() { return OM_ask_logical(this, Click_ApplyAttId); }
void ZR_DFVWIZ_app::setClickApply(bool applied) { OM_set_logical(this, Click_ApplyAttId, applied); }

}  // namespace Corvane
