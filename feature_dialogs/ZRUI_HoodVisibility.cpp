// The hood visibility line dialog.
#include "feature_dialogs/ZRUI_HoodVisibility.h"

namespace Corvane {
namespace ZRUI {

// Defines the dialog class under the class name that kHoodVisibilityClass repeats.
ZRUI_DEFINE_FEATURE_DIALOG(HoodVisibility, "Corvane::ZRUI::HoodVisibility")

namespace {

// Registers the dialog class for the command and persistence machinery.
const tessun::ClassRegistrar<HoodVisibility> hoodVisibilityRegistrar;

// Lookup passed in kHoodBuilder so the shared init can turn the created builder tag into this
// dialog's builder type.
Corvane::JA_BUILDER* lookUpHoodBuilder(tag_t tag) { return HoodVisibility::ask_builder_of_tag(tag); }

// Title, source name, the host call that makes the builder, the error text raised if it fails, and
// the tag lookup used by implementFeatureDialogInit.
const tessun::FeatureDialogBuilder kHoodBuilder = {"Hood Visibility Line", "ZRUI_HoodVisibility",
                                                   JA_FEATURE_create_hood_visibility_builder,
                                                   "Create HoodVisibility Feature Builder Failed",
                                                   lookUpHoodBuilder};

// A pitch angle outside its range is refused as it is typed.
constexpr tessun::FeatureDialogPolicy kHoodPolicy = tessun::featureDialogPolicy(tessun::kHoodVisibilityChecks);

// An edit keeps the feature associative: the toggle is on and hidden.
void adjustHoodVisibility(Corvane::UICOMP_feature* dialog, bool editing) {
  // A new feature keeps the toggle's default from set_default_configuration.
  if (!editing) return;
  auto* hood = static_cast<HoodVisibility*>(dialog);
  hood->m_assoToggle->setLogicalValue(true);
  hood->m_assoToggle->setVisibility(false);
}

}  // namespace

ZR::HoodVisibilityBuilder* HoodVisibility::ask_builder_of_tag(tag_t builder) {
  // Accepts a tag only if it is this builder class; the source name goes into any error raised.
  return static_cast<ZR::HoodVisibilityBuilder*>(tessun::askBuilderOfTag(
      builder, ZR::HoodVisibilityBuilder::ThisClassId, ZR::HoodVisibilityBuilder::TypeName, "ZRUI_HoodVisibility"));
}

void HoodVisibility::init(tag_t feature) {
  // The base init runs first so the blocks exist before implement_init creates the builder and
  // adjusts them.
  UICOMP_feature::init(feature);
  implement_init(feature);
}

void HoodVisibility::implement_init(tag_t feature) {
  tessun::implementFeatureDialogInit(this, feature, kHoodBuilder, adjustHoodVisibility);
}

const char* HoodVisibility::ask_help_context() { return "DSN_zr_hood_visibility_line"; }

int HoodVisibility::on_apply() { return tessun::applyKeepingLostPoints(this); }

void HoodVisibility::set_default_configuration() {
  // Places the eye point, the hood face selection and the settings (pitch angle, associative
  // toggle) into their groups, then sets each block's selection, filters and titles.
  set_title("Hood Visibility Line");
  UICOMP_block* eye[] = {m_eyePoint};
  m_eyeGroup->setMembers(1, eye);
  UICOMP_block* hood[] = {m_selectFace};
  m_hoodGroup->setMembers(1, hood);
  UICOMP_block* settings[] = {m_pitchAngle, m_assoToggle};
  m_settingGroup->setMembers(2, settings);
  m_eyePoint->setSetting("selection", 3);
  m_selectFace->setSetting("selection", 3);
  m_eyeGroup->setString("Title", "Eye Point");
  m_eyePoint->setBits("SnapMask", 8188);
  m_eyePoint->setString("LabelString", "Specify Eye Point");
  m_hoodGroup->setString("Title", "Hood");
  m_selectFace->setBits("SnapMask", 8184);
  m_selectFace->setBits("EntityType", 16);
  m_selectFace->setBits("FaceMethodMask", 127);
  m_selectFace->setEnumeration("InterpartSelection", 3);
  m_settingGroup->setString("Title", "Settings");
  m_pitchAngle->setString("Title", "Pitch Angle");
  m_assoToggle->setString("Title", "Associative");
  m_assoToggle->setLogicalValue(true);
  // The frame's standard block is hidden; this dialog uses only its own groups.
  askStandardBlock()->setVisibility(false);
}

void HoodVisibility::set_data_from_customer_default(int) {
  m_eyePoint->setBits("ToolbarToggleMask", 664);
  m_selectFace->setBits("ToolbarToggleMask", 664);
  m_selectFace->setInteger("FaceMethod", 4);
  ZR_HoodVisi_default_value_t defaults;
  ZR_HoodVisi_read_default_value(&defaults);
  // The pitch angle starts from the host's stored hood visibility defaults, read through
  // ZR_HoodVisi_read_default_value.
  m_pitchAngle->setDouble(defaults.pitch_angle);
}

bool HoodVisibility::value_changed(UICOMP_block* changed, const double* value) {
  // The policy built from kHoodVisibilityChecks decides whether a typed value is kept.
  return tessun::takeTypedValue(kHoodPolicy, changed, value);
}

// The pitch angle is checked as it is typed (value_changed): one it refused
// never fires.
OM::UpdateResult HoodVisibility::update(UICOMP_block* fired) {
  // Only the face selection needs refreshing; other blocks fire with no extra work.
  if (fired == m_selectFace) m_selectFace->refreshSelection();
  return {1, -1};
}

}  // namespace ZRUI
}  // namespace Corvane

namespace {
// Stored as a named character array so that it can be used as the template argument of
// runFeatureDialogCommand.
constexpr char kHoodVisibilityClass[] = "Corvane::ZRUI::HoodVisibility";
const tessun::FeatureDialogLaunch kHoodVisibilityLaunch = {
    "Hood Visibility Line", tessun::runFeatureDialogCommand<kHoodVisibilityClass>, nullptr,
    "ZRUI_HoodVisibility"};
}  // namespace

// Mode 0 creates and mode 1 edits `feature`; both go through the shared feature dialog launcher.
int ZR_HoodVisibility_launch(int mode, tag_t feature) {
  return tessun::launchFeatureDialog(kHoodVisibilityLaunch, mode, feature);
}

// Create entry with no feature.
void ZR_HoodVisibility_ui_main() { ZR_HoodVisibility_launch(0, NULL_TAG); }

int ZR_HoodVisibility_edit_ui(tag_t object, void*, int status[3]) {
  // The edit path calls back into the launcher above for the object being edited.
  return tessun::runFeatureDialogEdit(ZR_HoodVisibility_launch, object, status);
}
