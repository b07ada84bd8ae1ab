// The windshield datum points dialog.
#include "feature_dialogs/ZRUI_WindshieldDatum.h"

namespace Corvane {
namespace ZRUI {

// Defines the class id, the constructor, a creation callback that builds the dialog in the memory
// it is given (null memory gives null), a size callback and registerClass for the full class name.
ZRUI_DEFINE_FEATURE_DIALOG(WindshieldDatum, "Corvane::ZRUI::WindshieldDatum")

namespace {

const tessun::ClassRegistrar<WindshieldDatum> windshieldDatumRegistrar;

// Serves as the row's lookup: once the factory makes a builder tag, the frame gives the dialog the
// builder object this returns for it.
Corvane::JA_BUILDER* lookUpWindshieldDatumBuilder(tag_t tag) { return WindshieldDatum::ask_builder_of_tag(tag); }

// A create shows this title and an edit shows "Edit Windshield Datum Points"; a nonzero factory
// code is raised with the source name and the failure text.
const tessun::FeatureDialogBuilder kWindshieldDatumBuilder = {
    "Windshield Datum Points", "ZRUI_WindshieldDatum", JA_FEATURE_create_windshield_datum_builder,
    "Create WindshieldDatum Feature Builder Failed", lookUpWindshieldDatumBuilder};

// Both modes show the blocks of the eye type, vision angles and display
// toggles; an edit shows the default angles behind standard angles and the
// default ray length behind hidden rays, and keeps the feature associative.
void adjustWindshieldDatum(Corvane::UICOMP_feature* dialog, bool editing) {
  // The cast holds only because this function is given to this class's dialog alone.
  auto* datum = static_cast<WindshieldDatum*>(dialog);
  datum->EyeTypeVisiUpdate();
  datum->VisionTypeVisiUpdate();
  // A create keeps the values set_data_from_customer_default already put in the blocks.
  if (!editing) return;
  ZR_WindDatum_default_value_t defaults;
  ZR_WindDatum_read_default_value(&defaults);
  // Vision type 0 hides the custom group, so the edited feature's stored angles are replaced by
  // the defaults, which are then committed instead.
  if (datum->m_visionType->askInteger() == 0) {
    datum->m_topAngle->setDouble(defaults.top_angle);
    datum->m_bottomAngle->setDouble(defaults.bottom_angle);
    datum->m_horizontalAngle->setDouble(defaults.horizontal_angle);
  }
  // With rays hidden, the length block is insensitive, so it is reset to the default rather than
  // keeping the feature's value.
  if (!datum->m_showRays->askLogical()) datum->m_rayLength->setDouble(defaults.ray_length);
  // Associativity is forced on and its toggle hidden, so an edit cannot make the feature
  // non-associative.
  datum->m_assoToggle->setLogicalValue(true);
  datum->m_assoToggle->setVisibility(false);
}

// Neither points nor rays shown: the dialog still asks for input.
bool windshieldDatumInputMissing(Corvane::UICOMP_feature* dialog) {
  auto* datum = static_cast<WindshieldDatum*>(dialog);
  // True when both toggles are off; the frame then sets step status 0, which keeps OK and Apply
  // unavailable.
  return tessun::windshieldDatumOutputMissing(datum->m_showPoints->askLogical(), datum->m_showRays->askLogical());
}

// The ray length and angles outside their ranges are refused as they are
// typed; OK waits for points or rays to show, from the moment the dialog
// opens.
constexpr tessun::FeatureDialogPolicy kWindshieldDatumPolicy =
    tessun::featureDialogPolicy(tessun::kWindshieldDatumChecks, windshieldDatumInputMissing);

}  // namespace

ZRUI_DEFINE_EYE_DIALOG(WindshieldDatum, WindshieldDatumBuilder, "DSN_zr_windshield_datum_points", kWindshieldDatumBuilder,
                       adjustWindshieldDatum, kWindshieldDatumPolicy)

void WindshieldDatum::VisionTypeVisiUpdate() {
  m_customGroup->setVisibility(tessun::customAnglesShown(m_visionType->askInteger()));
  // Sensitivity is taken from both toggles together here, while update changes each block from its
  // own toggle alone.
  const tessun::WindshieldDatumSensitivity sensitive =
      tessun::windshieldDatumSensitivity(m_showPoints->askLogical(), m_showRays->askLogical());
  m_selectWindshield->setSensitivity(sensitive.selectWindshield);
  m_rayLength->setSensitivity(sensitive.rayLength);
}

void WindshieldDatum::set_default_configuration() {
  set_title("Windshield Datum Points");
  // Each count passed to setMembers must equal its array's length: 4, 4, 3 and 3.
  UICOMP_block* eye[] = {m_eyeType, m_eyeFeature, m_pointV1, m_pointV2};
  m_eyeGroup->setMembers(4, eye);
  UICOMP_block* result[] = {m_showPoints, m_selectWindshield, m_showRays, m_rayLength};
  m_resultGroup->setMembers(4, result);
  UICOMP_block* settings[] = {m_visionType, m_customGroup, m_assoToggle};
  m_settingGroup->setMembers(3, settings);
  UICOMP_block* custom[] = {m_topAngle, m_bottomAngle, m_horizontalAngle};
  m_customGroup->setMembers(3, custom);
  // The setting and bit values here are passed to the host as given.
  m_eyeFeature->setSetting("selection", 8);
  tessun::configureEyeBlocks(this);
  m_resultGroup->setString("Title", "Result Display");
  m_showPoints->setString("Title", "Show Points");
  m_selectWindshield->setBits("SnapMask", 8184);
  m_selectWindshield->setString("Label", "Select Face for Windshield");
  m_selectWindshield->setBits("EntityType", 16);
  m_selectWindshield->setBits("FaceMethodMask", 127);
  m_selectWindshield->setSetting("selection", 3);
  m_selectWindshield->setEnumeration("InterpartSelection", 3);
  m_showRays->setString("Title", "Show Rays");
  m_rayLength->setString("Title", "Ray Length");
  tessun::configureVisionAngleBlocks(this);
  m_topAngle->setString("Title", "Top Angle");
  m_bottomAngle->setString("Title", "Bottom Angle");
  m_horizontalAngle->setString("Title", "Horizontal Angle");
  m_assoToggle->setString("Title", "Associative");
  // The standard block is hidden for both modes.
  askStandardBlock()->setVisibility(false);
}

// The int argument is unused; the values come from the host's stored defaults, and an edit later
// overwrites only some of them in adjustWindshieldDatum.
void WindshieldDatum::set_data_from_customer_default(int) {
  tessun::setEyeToolbarMasks(this);
  m_selectWindshield->setBits("ToolbarToggleMask", 664);
  m_selectWindshield->setInteger("FaceMethod", 4);
  ZR_WindDatum_default_value_t defaults;
  ZR_WindDatum_read_default_value(&defaults);
  m_eyeType->setIntegerValue(defaults.eye_type);
  m_showPoints->setLogicalValue(defaults.show_points);
  m_showRays->setLogicalValue(defaults.show_rays);
  m_rayLength->setDouble(defaults.ray_length);
  m_visionType->setIntegerValue(defaults.vision_type);
  m_topAngle->setDouble(defaults.top_angle);
  m_bottomAngle->setDouble(defaults.bottom_angle);
  m_horizontalAngle->setDouble(defaults.horizontal_angle);
}

// The ray length and angles are checked as they are typed (value_changed):
// a value refused never fires.
OM::UpdateResult WindshieldDatum::update(UICOMP_block* fired) {
  // These tests are independent, but only one can match the fired block; the missing-input check
  // below runs after every update, whichever block fired.
  if (fired == m_eyeType) EyeTypeVisiUpdate();
  if (fired == m_visionType) VisionTypeVisiUpdate();
  // Showing points makes the windshield face selectable; hiding them greys it out, so no face is
  // asked for.
  if (fired == m_showPoints) m_selectWindshield->setSensitivity(m_showPoints->askLogical());
  if (fired == m_showRays) m_rayLength->setSensitivity(m_showRays->askLogical());
  if (fired == m_selectWindshield) m_selectWindshield->refreshSelection();
  tessun::askForMissingInput(this, kWindshieldDatumPolicy);
  // The same result is returned for every block.
  return {1, -1};
}

}  // namespace ZRUI
}  // namespace Corvane

namespace {
// The name needs static storage because it is the template argument of runFeatureDialogCommand.
constexpr char kWindshieldDatumClass[] = "Corvane::ZRUI::WindshieldDatum";
const tessun::FeatureDialogLaunch kWindshieldDatumLaunch = {
    "Windshield Datum Points", tessun::runFeatureDialogCommand<kWindshieldDatumClass>, nullptr,
    "ZRUI_WindshieldDatum"};
}  // namespace

// Mode 0 runs the create command and ignores the feature; any other mode runs the edit command on
// the feature.
int ZR_WindshieldDatum_launch(int mode, tag_t feature) {
  return tessun::launchFeatureDialog(kWindshieldDatumLaunch, mode, feature);
}

// The create entry: mode 0 with no feature.
void ZR_WindshieldDatum_ui_main() { ZR_WindshieldDatum_launch(0, NULL_TAG); }

// Finds the feature through the object's knowledge link, then launches in mode 1; status[2] ends
// as the launch result.
int ZR_WindshieldDatum_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runFeatureDialogEdit(ZR_WindshieldDatum_launch, object, status);
}
