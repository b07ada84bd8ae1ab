// The vision planes dialog.
#include "feature_dialogs/ZRUI_VisionPlane.h"

namespace Corvane {
namespace ZRUI {

// Uses the same class name string as kVisionPlaneClass at the end of this file.
ZRUI_DEFINE_FEATURE_DIALOG(VisionPlane, "Corvane::ZRUI::VisionPlane")

namespace {

const tessun::ClassRegistrar<VisionPlane> visionPlaneRegistrar;

// Adapts ask_builder_of_tag, which the eye dialog macro defines, to the JA_BUILDER pointer slot in
// kVisionPlaneBuilder.
Corvane::JA_BUILDER* lookUpVisionPlaneBuilder(tag_t tag) { return VisionPlane::ask_builder_of_tag(tag); }

const tessun::FeatureDialogBuilder kVisionPlaneBuilder = {
    "Vision Planes", "ZRUI_VisionPlane", JA_FEATURE_create_vision_plane_builder,
    "Create VisionPlane Feature Builder Failed", lookUpVisionPlaneBuilder};

// Rereads the vision plane defaults only to fill the four custom angles; the other default values
// are left untouched.
void setCustomAnglesFromDefaults(VisionPlane* dialog) {
  ZR_VisionPlane_default_value_t defaults;
  ZR_VisionPlane_read_default_value(&defaults);
  dialog->m_frontPlane->setDouble(defaults.front_angle);
  dialog->m_driverPlane->setDouble(defaults.driver_angle);
  dialog->m_passengerPlane->setDouble(defaults.passenger_angle);
  dialog->m_midPlane->setDouble(defaults.middle_angle);
}

// Both modes show the blocks of the eye type and vision angles; an edit of
// standard angles shows the default custom angles, should the user switch
// to custom, and keeps the feature associative.
void adjustVisionPlane(Corvane::UICOMP_feature* dialog, bool editing) {
  auto* vision = static_cast<VisionPlane*>(dialog);
  // Both visibility updates run in create and edit alike, before the edit-only steps below.
  vision->EyeTypeVisiUpdate();
  vision->VisionTypeVisiUpdate();
  if (!editing) return;
  // Integer 0 is "Standard", the first title set by configureVisionAngleBlocks.
  if (vision->m_visionType->askInteger() == 0) setCustomAnglesFromDefaults(vision);
  // The associative toggle is set on and then hidden, so an edit cannot turn it off.
  vision->m_assoToggle->setLogicalValue(true);
  vision->m_assoToggle->setVisibility(false);
}

// No plane asked for: the dialog still asks for input.
bool visionPlaneInputMissing(Corvane::UICOMP_feature* dialog) {
  auto* vision = static_cast<VisionPlane*>(dialog);
  // Reads the three plane toggles; the policy built from this function is what update passes to
  // askForMissingInput.
  return tessun::visionPlanesMissing(vision->m_upperPlane->askLogical(), vision->m_middlePlane->askLogical(),
                                     vision->m_lowerPlane->askLogical());
}

// Sizes and angles outside their ranges are refused as they are typed; OK
// waits for a plane to make, from the moment the dialog opens.
constexpr tessun::FeatureDialogPolicy kVisionPlanePolicy =
    tessun::featureDialogPolicy(tessun::kVisionPlaneChecks, visionPlaneInputMissing);

}  // namespace

// The same policy is used in three places: in init, in value_changed for typed values, and in
// update.
ZRUI_DEFINE_EYE_DIALOG(VisionPlane, VisionPlaneBuilder, "DSN_zr_vision_planes", kVisionPlaneBuilder, adjustVisionPlane,
                       kVisionPlanePolicy)

void VisionPlane::VisionTypeVisiUpdate() {
  // The custom group's visibility follows the chosen vision type, the same rule each time this
  // runs.
  m_customGroup->setVisibility(tessun::customAnglesShown(m_visionType->askInteger()));
}

void VisionPlane::set_default_configuration() {
  set_title("Vision Planes");
  UICOMP_block* eye[] = {m_eyeType, m_eyeFeature, m_pointV1, m_pointV2};
  m_eyeGroup->setMembers(4, eye);
  UICOMP_block* result[] = {m_upperPlane, m_middlePlane, m_lowerPlane, m_baseDim, m_frontDim};
  m_resultGroup->setMembers(5, result);
  UICOMP_block* settings[] = {m_visionType, m_customGroup, m_assoToggle};
  m_settingGroup->setMembers(3, settings);
  UICOMP_block* custom[] = {m_frontPlane, m_driverPlane, m_passengerPlane, m_midPlane};
  m_customGroup->setMembers(4, custom);
  // A single filter triple is enabled on the eye feature block; eyellipseFilter in filter narrows
  // the selection further.
  const int eyellipseTriple[][3] = {{205, 0, 40}};
  SEL_enable_filter_triples(m_eyeFeature, 1, eyellipseTriple, true);
  m_eyeFeature->setSetting("selection", 8);
  // Runs after the groups get their members, and lays out the eye blocks in block order.
  tessun::configureEyeBlocks(this);
  m_resultGroup->setString("Title", "Result Display");
  m_upperPlane->setString("Title", "Create Upper Plane");
  m_middlePlane->setString("Title", "Create Middle Plane(\"1 deg\")");
  m_lowerPlane->setString("Title", "Create Lower Plane");
  m_baseDim->setString("Title", "Base Size");
  m_frontDim->setString("Title", "Front Size");
  tessun::configureVisionAngleBlocks(this);
  m_frontPlane->setString("Title", "Front Plane");
  m_driverPlane->setString("Title", "Driver Side Plane");
  m_passengerPlane->setString("Title", "Passenger Side Plane");
  m_midPlane->setString("Title", "Middle Plane");
  m_assoToggle->setString("Title", "Associative");
  askStandardBlock()->setVisibility(false);
}

// The part units argument is ignored, as in the seat belt dialog.
void VisionPlane::set_data_from_customer_default(int) {
  tessun::setEyeToolbarMasks(this);
  ZR_VisionPlane_default_value_t defaults;
  ZR_VisionPlane_read_default_value(&defaults);
  m_eyeType->setIntegerValue(defaults.eye_type);
  m_upperPlane->setLogicalValue(defaults.upper_plane);
  m_middlePlane->setLogicalValue(defaults.middle_plane);
  m_lowerPlane->setLogicalValue(defaults.lower_plane);
  m_baseDim->setDouble(defaults.base_size);
  m_frontDim->setDouble(defaults.front_size);
  m_visionType->setIntegerValue(defaults.vision_type);
  // Sets the same four angles that setCustomAnglesFromDefaults writes on an edit of standard
  // angles.
  m_frontPlane->setDouble(defaults.front_angle);
  m_driverPlane->setDouble(defaults.driver_angle);
  m_passengerPlane->setDouble(defaults.passenger_angle);
  m_midPlane->setDouble(defaults.middle_angle);
}

// Sizes and angles are checked as they are typed (value_changed): a value
// refused never fires.
OM::UpdateResult VisionPlane::update(UICOMP_block* fired) {
  if (fired == m_eyeType) EyeTypeVisiUpdate();
  if (fired == m_visionType) VisionTypeVisiUpdate();
  // Runs after every update, whatever fired, so switching a plane toggle off re-evaluates whether
  // any plane is still asked for.
  tessun::askForMissingInput(this, kVisionPlanePolicy);
  // Every path returns the same result.
  return {1, -1};
}

}  // namespace ZRUI
}  // namespace Corvane

namespace {
constexpr char kVisionPlaneClass[] = "Corvane::ZRUI::VisionPlane";
const tessun::FeatureDialogLaunch kVisionPlaneLaunch = {
    "Vision Planes", tessun::runFeatureDialogCommand<kVisionPlaneClass>, nullptr, "ZRUI_VisionPlane"};
}  // namespace

int ZR_VisionPlane_launch(int mode, tag_t feature) { return tessun::launchFeatureDialog(kVisionPlaneLaunch, mode, feature); }

void ZR_VisionPlane_ui_main() { ZR_VisionPlane_launch(0, NULL_TAG); }

int ZR_VisionPlane_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runFeatureDialogEdit(ZR_VisionPlane_launch, object, status);
}
