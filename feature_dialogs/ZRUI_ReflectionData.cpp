// The reflection data dialog.
#include "feature_dialogs/ZRUI_ReflectionData.h"

#include "host/face.h"
#include "host/memory.h"

namespace Corvane {
namespace ZRUI {

ZRUI_DEFINE_FEATURE_DIALOG(ReflectionData, "Corvane::ZRUI::ReflectionData")

namespace {

// A namespace-scope constant constructed once during static initialisation for ReflectionData.
const tessun::ClassRegistrar<ReflectionData> reflectionDataRegistrar;

// Adapter with the plain function signature that FeatureDialogBuilder takes; the
// ReflectionDataBuilder pointer converts to JA_BUILDER* on return.
Corvane::JA_BUILDER* lookUpReflectionBuilder(tag_t tag) { return ReflectionData::ask_builder_of_tag(tag); }

// The title, dialog name, creation function, failure message and lookup, handed to
// implementFeatureDialogInit by implement_init.
const tessun::FeatureDialogBuilder kReflectionBuilder = {
    "Reflection Data", "ZRUI_ReflectionData", JA_FEATURE_create_reflection_data_builder,
    "Create ReflectionData Feature Builder Failed", lookUpReflectionBuilder};

// An index of refraction or an accuracy outside its range is refused as it
// is typed.
constexpr tessun::FeatureDialogPolicy kReflectionPolicy = tessun::featureDialogPolicy(tessun::kReflectionDataChecks);

// The reflecting objects the face block's filter enables: (type, subtype,
// detail) of faces, datum planes and faceted bodies.
const int kReflectionTriples[3][3] = {{70, 2, 20}, {46, 0, 0}, {197, 0, 0}};

// The selection of a block, released on the way out.
struct SelectedObjects {
  // askSelectedObjects fills count and tags; the defaults 0 and nullptr hold if it leaves them
  // untouched.
  explicit SelectedObjects(const UICOMP_block* block) { block->askSelectedObjects(&count, &tags); }
  // Frees the tag array when the object goes out of scope.
  ~SelectedObjects() { SM_free(tags); }
  // Copying is deleted so the tag array has exactly one owner and is freed once.
  SelectedObjects(const SelectedObjects&) = delete;
  SelectedObjects& operator=(const SelectedObjects&) = delete;
  int count = 0;
  tag_t* tags = nullptr;
};

}  // namespace

// Looks the tag up with the reflection data builder's class id and type name, passing the dialog
// name along with them.
ZR::ReflectionDataBuilder* ReflectionData::ask_builder_of_tag(tag_t builder) {
  return static_cast<ZR::ReflectionDataBuilder*>(tessun::askBuilderOfTag(
      builder, ZR::ReflectionDataBuilder::ThisClassId, ZR::ReflectionDataBuilder::TypeName, "ZRUI_ReflectionData"));
}

// The base class is initialised before implement_init builds on it.
void ReflectionData::init(tag_t feature) {
  UICOMP_feature::init(feature);
  implement_init(feature);
}

void ReflectionData::implement_init(tag_t feature) {
  tessun::implementFeatureDialogInit(this, feature, kReflectionBuilder, nullptr);
}

const char* ReflectionData::ask_icon() { return "reflectdata"; }
const char* ReflectionData::ask_help_context() { return "DSN_zr_reflect_data"; }

int ReflectionData::on_apply() { return tessun::applyKeepingLostPoints(this); }

void ReflectionData::set_default_configuration() {
  set_title("ReflectionData");
  UICOMP_block* eye[] = {m_eyePoint};
  m_eyeGroup->setMembers(1, eye);
  UICOMP_block* target[] = {m_targetObject};
  m_targetGroup->setMembers(1, target);
  UICOMP_block* reflection[] = {m_reflectionObject};
  m_reflectionGroup->setMembers(1, reflection);
  UICOMP_block* properties[] = {m_thickness, m_reverseDir, m_refractionIndex};
  m_propertyGroup->setMembers(3, properties);
  UICOMP_block* settings[] = {m_resolution,    m_reflectAccuracy,     m_isReflectData,
                              m_isReflectTraceCurve, m_isRefractData, m_isRefractTraceCurve};
  m_settingGroup->setMembers(6, settings);

  m_eyeGroup->setString("Title", "Eye Point");
  m_eyePoint->setBits("SnapMask", 8188);
  m_eyePoint->setSetting("selection", 3);
  m_eyePoint->setSetting("point", 1);

  m_targetGroup->setString("Title", "Curves or Points to Reflect");
  m_targetObject->setEnumeration("Many", 1);
  m_targetObject->setString("Icon", "sectionbuilder");
  m_targetObject->setBits("SnapMask", 8184);
  m_targetObject->setBits("SoUpdateOption", 1);
  m_targetObject->setString("Label", "Select Curve or Point");
  m_targetObject->setSetting("selection", 3);
  m_targetObject->setString("Cue", "Select Curve/Edge or Point");
  m_targetObject->setString("SelectionText", "Curve Edge and Point");
  m_targetObject->setLogical("WithGroup", true);
  m_targetObject->setSetting("curve13", 13);
  m_targetObject->setSetting("curve255", 255);
  m_targetObject->setSetting("curve1", 1);
  m_targetObject->setSkipSorting(true);
  m_targetObject->setSetting("member", 2);

  m_reflectionGroup->setString("Title", "Reflection Objects");
  m_reflectionObject->setEnumeration("Many", 1);
  m_reflectionObject->setBits("SnapMask", 8184);
  m_reflectionObject->setString("Label", "Select Face or Plane");
  m_reflectionObject->setSetting("selection", 3);
  SEL_enable_filter_triples(m_reflectionObject, 3, kReflectionTriples, true);
  m_reflectionObject->setString("Cue", "Select Face or Plane");
  m_reflectionObject->setString("SelectionText", "Face, Faceted Body, Datum Plane");
  // Reads setting face2 (0x20 if it is absent) and clears only bit 0x20, keeping the others; for
  // example, 0x21 becomes 0x01.
  const int second = static_cast<int>(m_reflectionObject->askNumber("setting:face2", 0x20));
  m_reflectionObject->setSetting("face2", second & ~0x20);
  m_reflectionObject->setSetting("member", 2);
  m_reflectionObject->setSetting("faceA", 1);
  m_reflectionObject->setSetting("faceB", 0);
  m_reflectionObject->setSetting("faceC", 1);
  m_reflectionObject->setSetting("faceD", 1);

  m_propertyGroup->setString("Title", "Reflection Properties");
  m_thickness->setString("Title", "Thickness");
  m_refractionIndex->setString("Title", "Index of Refraction");
  m_settingGroup->setString("Title", "Settings");
  m_resolution->setString("Title", "Resolution");
  m_resolution->setEnumeration("PresentationStyle", 0);
  // Titles in table order, so list index 3, kReflectionCustomized, shows "Customized"; the count 4
  // matches the table.
  const char* titles[] = {tessun::kReflectionResolutions[0].title, tessun::kReflectionResolutions[1].title,
                          tessun::kReflectionResolutions[2].title, tessun::kReflectionResolutions[3].title};
  m_resolution->setStrings("Titles", 4, titles);
  m_reflectAccuracy->setString("Title", "Reflect Accuarcy");
  m_isReflectData->setString("Title", "Create Reflect Data");
  m_isReflectTraceCurve->setString("Title", "Create Reflect Trace Curves");
  m_isRefractData->setString("Title", "Create Refract Data");
  m_isRefractTraceCurve->setString("Title", "Create Refract Trace Curves");

  // Both blocks start insensitive; dialog_post_constructor and update turn them on for a face
  // selection and for the Customized resolution.
  m_reverseDir->setSensitivity(false);
  m_reflectAccuracy->setSensitivity(false);
  askStandardBlock()->setVisibility(false);
}

void ReflectionData::set_data_from_customer_default(int) {
  m_eyePoint->setBits("ToolbarToggleMask", 664);
  m_targetObject->setBits("ToolbarToggleMask", 664);
  m_reflectionObject->setBits("ToolbarToggleMask", 664);
  // The defaults are read into a local struct and copied block by block; the integer flags become
  // toggles through != 0.
  ZR_ReflectionData_default_value_t defaults;
  ZR_ReflectionData_read_default_value(&defaults);
  m_refractionIndex->setDouble(defaults.refraction_index);
  m_thickness->setDouble(defaults.thickness);
  m_resolution->setIntegerValue(defaults.resolution);
  m_reflectAccuracy->setIntegerValue(defaults.accuracy);
  m_isReflectData->setLogicalValue(defaults.reflect_data != 0);
  m_isRefractData->setLogicalValue(defaults.refract_data != 0);
  m_isReflectTraceCurve->setLogicalValue(defaults.reflect_trace != 0);
  m_isRefractTraceCurve->setLogicalValue(defaults.refract_trace != 0);
}

void ReflectionData::dialog_post_constructor(void* data) {
  {
    SelectedObjects faces(m_reflectionObject);
    // Reverse direction becomes available only once at least one reflecting face is selected.
    m_reverseDir->setSensitivity(faces.count > 0);
  }
  m_reflectAccuracy->setSensitivity(m_resolution->askInteger() == tessun::kReflectionCustomized);
  // The base post-constructor runs last, after both sensitivities are set.
  UICOMP_feature::dialog_post_constructor(data);
}

void ReflectionData::reverseDirection() {
  SelectedObjects faces(m_reflectionObject);
  // The direction block is insensitive without a selection, but the handler
  // does not rely on it: without a face there is nothing to show.
  if (faces.count < 1) return;
  double point[3], normal[3];
  // A nonzero return code is raised through ERROR_raise; the call gets the first face tag together
  // with the selection count.
  if (int rc = ZR_ReflectionData_ask_face_normal(faces.tags[0], faces.count, point, normal)) ERROR_raise(rc);
  double direction[3];
  // The block's current direction is read and set back as it is; the display is then refreshed,
  // and a cone is drawn at the face point along that direction.
  m_reverseDir->askDirection(direction);
  m_reverseDir->setDirection(direction);
  base_Display_Refresh();
  SMDF_display_labeled_conehead(0, point, direction, 0, nullptr);
}

bool ReflectionData::value_changed(UICOMP_block* changed, const double* value) {
  return tessun::takeTypedValue(kReflectionPolicy, changed, value);
}

// The index of refraction and the accuracy are checked as they are typed
// (value_changed): a value refused never fires.
OM::UpdateResult ReflectionData::update(UICOMP_block* fired) {
  // Runs on every update, whichever block fired.
  m_reflectionObject->refreshSelection();
  m_targetObject->updateSection();
  // A changed face selection resets the direction to the first face's normal and shows it as a
  // cone; an empty selection makes the reverse block insensitive.
  if (fired == m_reflectionObject) {
    SelectedObjects faces(m_reflectionObject);
    if (faces.count > 0) {
      m_reverseDir->setSensitivity(true);
      double point[3], normal[3];
      if (int rc = ZR_ReflectionData_ask_face_normal(faces.tags[0], faces.count, point, normal)) ERROR_raise(rc);
      SMDF_display_labeled_conehead(0, point, normal, 0, nullptr);
      m_reverseDir->setDirection(normal);
    } else {
      m_reverseDir->setSensitivity(false);
    }
  }
  if (fired == m_reverseDir) reverseDirection();
  if (fired == m_resolution) {
    // Index 3 unlocks the accuracy. Indices 0 to 2 lock it and set the table's accuracy, so Medium
    // (1) gives 20. Any other index locks the accuracy and leaves its value as it is.
    const int index = m_resolution->askInteger();
    const bool customized = index == tessun::kReflectionCustomized;
    m_reflectAccuracy->setSensitivity(customized);
    if (!customized && index >= 0 && index < tessun::kReflectionCustomized)
      m_reflectAccuracy->setIntegerValue(tessun::kReflectionResolutions[index].accuracy);
  }
  return {1, -1};
}

}  // namespace ZRUI
}  // namespace Corvane
