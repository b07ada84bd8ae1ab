// The vision planes dialog: the driver's eye (an eyellipse feature, or the
// V1 or V2 point), the planes to make with their sizes, and standard or
// custom vision angles, over the host's vision plane builder. Its eye blocks
// and eyellipse filter serve the windshield datum points dialog too.
#pragma once

#include "feature_dialogs/ZRUI_frame.h"
#include "feature_dialogs/zr_vision_plane_dialog_rules.h"
#include "foundation/zr_export.h"
#include "host/builders.h"

// The blocks the two eye dialogs share, in block order: the eye group
// first, the settings group with the vision angles before their custom
// angles.
#define ZRUI_EYE_BLOCKS(B)                      \
  B(eyeGroup, Corvane::UICOMP_group)            \
  B(eyeType, Corvane::UICOMP_enum)              \
  B(eyeFeature, Corvane::UICOMP_select_feature) \
  B(pointV1, Corvane::UICOMP_point)             \
  B(pointV2, Corvane::UICOMP_point)
#define ZRUI_VISION_TYPE_BLOCKS(B)       \
  B(settingGroup, Corvane::UICOMP_group) \
  B(visionType, Corvane::UICOMP_enum)    \
  B(customGroup, Corvane::UICOMP_group)

#define ZRUI_VISION_PLANE_BLOCKS(B)                  \
  ZRUI_EYE_BLOCKS(B)                                 \
  B(resultGroup, Corvane::UICOMP_group)              \
  B(upperPlane, Corvane::UICOMP_toggle)              \
  B(middlePlane, Corvane::UICOMP_toggle)             \
  B(lowerPlane, Corvane::UICOMP_toggle)              \
  B(baseDim, Corvane::UICOMP_linear_dim)             \
  B(frontDim, Corvane::UICOMP_linear_dim)            \
  ZRUI_VISION_TYPE_BLOCKS(B)                         \
  B(frontPlane, Corvane::UICOMP_angular_dim)         \
  B(driverPlane, Corvane::UICOMP_angular_dim)        \
  B(passengerPlane, Corvane::UICOMP_angular_dim)     \
  B(midPlane, Corvane::UICOMP_angular_dim)           \
  B(assoToggle, Corvane::UI::Comp::Associative)

// The members the two eye dialogs declare alike, over their builder class:
// the host's overrides, the eye type and vision angle updates, and the
// builder of a tag (none for 0, else one of `Builder`; error 580014 for
// another object).
#define ZRUI_EYE_DIALOG(Class, LIST, Builder)                              \
  ZRUI_FEATURE_DIALOG(Class, LIST)                                         \
                                                                           \
 public:                                                                   \
  OM::UpdateResult update(UICOMP_block* fired) override;                   \
  bool value_changed(UICOMP_block* changed, const double* value) override; \
  int filter(UICOMP_block* client, tag_t candidate, int* accept) override; \
  void init(tag_t feature) override;                                       \
  const char* ask_help_context() override;                                 \
  void set_default_configuration() override;                               \
  void set_data_from_customer_default(int partUnits) override;             \
  int on_apply() override;                                                 \
  void EyeTypeVisiUpdate();                                                \
  void VisionTypeVisiUpdate();                                             \
  static ZR::Builder* ask_builder_of_tag(tag_t builder);                   \
                                                                           \
 private:                                                                  \
  void implement_init(tag_t feature);                                      \
  void implement_filter(UICOMP_block* client, tag_t candidate, int* accept);

// In the class's namespace, in its source file: what the two eye dialogs
// do alike. The builder's lookup names the dialog; `builderRow` and
// `adjust` are the dialog's own for the init road, `policy` its checked
// values and the output it must be asked for.
#define ZRUI_DEFINE_EYE_DIALOG(Class, Builder, helpContext, builderRow, adjust, policy)                        \
  ZR::Builder* Class::ask_builder_of_tag(tag_t builder) {                                                      \
    return static_cast<ZR::Builder*>(                                                                          \
        tessun::askBuilderOfTag(builder, ZR::Builder::ThisClassId, ZR::Builder::TypeName, "ZRUI_" #Class));  \
  }                                                                                                            \
  void Class::init(tag_t feature) {                                                                            \
    UICOMP_feature::init(feature);                                                                             \
    implement_init(feature);                                                                                   \
  }                                                                                                            \
  void Class::implement_init(tag_t feature) {                                                                  \
    tessun::implementFeatureDialogInit(this, feature, builderRow, adjust, &policy);                            \
  }                                                                                                            \
  bool Class::value_changed(UICOMP_block* changed, const double* value) {                                      \
    return tessun::takeTypedValue(policy, changed, value);                                                     \
  }                                                                                                            \
  int Class::filter(UICOMP_block* client, tag_t candidate, int* accept) {                                      \
    implement_filter(client, candidate, accept);                                                               \
    return UICOMP_feature::filter(client, candidate, accept);                                                  \
  }                                                                                                            \
  void Class::implement_filter(UICOMP_block* client, tag_t candidate, int* accept) {                           \
    tessun::eyellipseFilter(this, client, candidate, accept);                                                  \
  }                                                                                                            \
  const char* Class::ask_help_context() { return helpContext; }                                                \
  int Class::on_apply() { return tessun::applyKeepingLostPoints(this); }                                       \
  void Class::EyeTypeVisiUpdate() { tessun::applyEyeTypeVisibility(this); }

namespace tessun {

// What the two eye dialogs share, on their blocks of the same names.
// Shows the eye block of the current eye definition type, hides the others.
template <class Dialog>
void applyEyeTypeVisibility(Dialog* dialog) {
  const EyeTypeVisibility shown = eyeTypeVisibility(dialog->m_eyeType->askInteger());
  dialog->m_eyeFeature->setVisibility(shown.eyeFeature);
  dialog->m_pointV1->setVisibility(shown.pointV1);
  dialog->m_pointV2->setVisibility(shown.pointV2);
}
// Lays out the eye group and its blocks, the selection settings included,
// in block order.
template <class Dialog>
void configureEyeBlocks(Dialog* dialog) {
  dialog->m_eyeGroup->setString("Title", "Eye");
  dialog->m_eyeType->setString("Title", "Eye Definition Type");
  const char* const types[] = {"Eye Feature", "V1 Point", "V2 Point"};
  dialog->m_eyeType->setStrings("Titles", 3, types);
  const char* const icons[] = {"eyellipse", "point", "point"};
  dialog->m_eyeType->setStrings("Icons", 3, icons);
  dialog->m_eyeFeature->setBits("SnapMask", 8184);
  dialog->m_eyeFeature->setString("Label", "Select Vision Points Feature");
  dialog->m_eyeFeature->setLogical("GroupState", true);
  // The eye feature is required while its block is shown (eye type "Eye
  // Feature"): OK and Apply wait for one, also when the feature an edit
  // reads back is gone.
  dialog->m_eyeFeature->setInteger("StepStatus", 0);
  dialog->m_pointV1->setBits("SnapMask", 8188);
  dialog->m_pointV1->setString("LabelString", "Specify Point V1");
  dialog->m_pointV1->setLogical("Visibility", false);
  dialog->m_pointV1->setSetting("selection", 3);
  dialog->m_pointV2->setBits("SnapMask", 8188);
  dialog->m_pointV2->setString("LabelString", "Specify Point V2");
  dialog->m_pointV2->setLogical("Visibility", false);
  dialog->m_pointV2->setSetting("selection", 3);
}
// Lays out the settings group and its vision angle blocks, the custom
// angles group hidden, in block order.
template <class Dialog>
void configureVisionAngleBlocks(Dialog* dialog) {
  dialog->m_settingGroup->setString("Title", "Settings");
  dialog->m_visionType->setString("Title", "Vision Angles");
  const char* const angles[] = {"Standard", "Custom"};
  dialog->m_visionType->setStrings("Titles", 2, angles);
  dialog->m_customGroup->setString("Title", "Custom Angles");
  dialog->m_customGroup->setLogical("Visibility", false);
}
// The eye blocks' selection toolbars, as the customer defaults set them.
template <class Dialog>
void setEyeToolbarMasks(Dialog* dialog) {
  dialog->m_eyeFeature->setBits("ToolbarToggleMask", 664);
  dialog->m_pointV1->setBits("ToolbarToggleMask", 664);
  dialog->m_pointV2->setBits("ToolbarToggleMask", 664);
}
// The eyellipse filter of a dialog's selection: only the eye-feature block
// takes features, and only valid eyellipses.
template <class Dialog>
void eyellipseFilter(Dialog* dialog, Corvane::UICOMP_block* client, tag_t candidate, int* accept) {
  if (!eyellipseFilterAccepts(candidate, client == dialog->m_eyeFeature)) *accept = 0;
}

}  // namespace tessun

namespace Corvane {
namespace ZRUI {

class VisionPlane : public Corvane::UICOMP_feature {
  ZRUI_EYE_DIALOG(VisionPlane, ZRUI_VISION_PLANE_BLOCKS, VisionPlaneBuilder)
};
ZRUI_FEATURE_DIALOG_GLOBALS(VisionPlane)

}  // namespace ZRUI
}  // namespace Corvane

// The launcher: mode 0 creates, mode 1 edits the feature; the common road.
int ZR_VisionPlane_launch(int mode, tag_t feature);
ZR_EXPORT void ZR_VisionPlane_ui_main();
extern "C" ZR_EXPORT int ZR_VisionPlane_edit_ui(tag_t object, void* unused, int status[3]);
