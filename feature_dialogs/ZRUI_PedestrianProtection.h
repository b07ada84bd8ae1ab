// The pedestrian protection dialog: the standard and analysis type, the
// ground plane, the front upper and windshield faces, an active hood and an
// interference check over the host's pedestrian protection builder; the
// standard's values and the output settings ride in a hidden group whose
// blocks carry the names of the two sub-dialogs' blocks, so that all three
// dialogs edit one set of builder values.
#pragma once

#include "feature_dialogs/ZRUI_frame.h"
#include "foundation/zr_export.h"
#include "host/builders.h"

// The standard's values: the blocks of the standards-settings sub-dialog.
#define ZRUI_PEDPRO_VALUE_BLOCKS(B)                     \
  B(stepDistance, Corvane::UICOMP_linear_dim)           \
  B(headDiameter, Corvane::UICOMP_linear_dim)           \
  B(headDiameterMarginal, Corvane::UICOMP_linear_dim)   \
  B(wadStartValue, Corvane::UICOMP_enum)                \
  B(wadEndValue, Corvane::UICOMP_enum)                  \
  B(wadBoundaryValue, Corvane::UICOMP_enum)             \
  B(frontRefAngle, Corvane::UICOMP_angular_dim)         \
  B(frontRefAngleMarginal, Corvane::UICOMP_angular_dim) \
  B(frontRefAngleNCAP, Corvane::UICOMP_angular_dim)     \
  B(frontRefAngleNCAPMarginal, Corvane::UICOMP_angular_dim) \
  B(sideRefAngle, Corvane::UICOMP_angular_dim)          \
  B(sideRefAngleMarginal, Corvane::UICOMP_angular_dim)  \
  B(sideRefAngleNCAP, Corvane::UICOMP_angular_dim)      \
  B(sideRefAngleNCAPMarginal, Corvane::UICOMP_angular_dim) \
  B(adultHic1000Angle, Corvane::UICOMP_angular_dim)     \
  B(adultHic1000Offset, Corvane::UICOMP_linear_dim)     \
  B(adultHic1700Angle, Corvane::UICOMP_angular_dim)     \
  B(adultHic1700Offset, Corvane::UICOMP_linear_dim)     \
  B(childHic1000Angle, Corvane::UICOMP_angular_dim)     \
  B(childHic1000Offset, Corvane::UICOMP_linear_dim)     \
  B(childHic1700Angle, Corvane::UICOMP_angular_dim)     \
  B(childHic1700Offset, Corvane::UICOMP_linear_dim)     \
  B(upperBumperAngle, Corvane::UICOMP_angular_dim)      \
  B(lowerBumperAngle, Corvane::UICOMP_angular_dim)      \
  B(cornerBumperAngle, Corvane::UICOMP_angular_dim)     \
  B(cornerBumperAngleMarginal, Corvane::UICOMP_angular_dim)

// Colour, font, layer and width of one kind of output.
#define ZRUI_PEDPRO_OUTPUT_FOUR(B, Prefix)          \
  B(Prefix##Color, Corvane::UI::Comp::ColorPicker)  \
  B(Prefix##Font, Corvane::UICOMP_enum)             \
  B(Prefix##Layer, Corvane::UICOMP_integer)         \
  B(Prefix##Width, Corvane::UICOMP_enum)

#define ZRUI_PEDPRO_GRID_BLOCKS(B)                        \
  B(gridPassColor, Corvane::UI::Comp::ColorPicker)        \
  B(gridWarningColor, Corvane::UI::Comp::ColorPicker)     \
  B(gridFailColor, Corvane::UI::Comp::ColorPicker)        \
  B(gridOutputFont, Corvane::UICOMP_enum)                 \
  B(gridOutputWidth, Corvane::UICOMP_enum)                \
  B(gridAdultFullOutputLayer, Corvane::UICOMP_integer)    \
  B(gridAdultPartialOutputLayer, Corvane::UICOMP_integer) \
  B(gridChildFullOutputLayer, Corvane::UICOMP_integer)    \
  B(gridChildPartialOutputLayer, Corvane::UICOMP_integer) \
  B(gridUntranslatedOutputLayer, Corvane::UICOMP_integer)

// The output settings: the value blocks of the output-settings sub-dialog.
#define ZRUI_PEDPRO_OUTPUT_BLOCKS(B)              \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, wadOutput)           \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, referenceOutput)     \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, adultHic1000Output)  \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, adultHic1700Output)  \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, childHic1000Output)  \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, childHic1700Output)  \
  ZRUI_PEDPRO_GRID_BLOCKS(B)                      \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, legZonesOutput)      \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, interference)        \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, constructGeometry)

#define ZRUI_PEDESTRIAN_PROTECTION_BLOCKS(B)                  \
  B(standardGroup, Corvane::UICOMP_group)                     \
  B(standard, Corvane::UICOMP_enum)                           \
  B(planeGroup, Corvane::UICOMP_group)                        \
  B(plane, Corvane::UICOMP_plane)                             \
  B(bonnetTopGroup, Corvane::UICOMP_group)                    \
  B(bonnetTop, Corvane::UICOMP_select_object)                 \
  B(mirrorFaces, Corvane::UICOMP_toggle)                      \
  B(bonnetTopNotMirrored, Corvane::UICOMP_select_object)      \
  B(windshieldGroup, Corvane::UICOMP_group)                   \
  B(windshield, Corvane::UICOMP_select_object)                \
  B(activeHoodGroup, Corvane::UICOMP_group)                   \
  B(hood, Corvane::UICOMP_select_object)                      \
  B(hingePoint, Corvane::UICOMP_point)                        \
  B(popupPoint, Corvane::UICOMP_point)                        \
  B(popupDistance, Corvane::UICOMP_linear_dim)                \
  B(interferenceGroup, Corvane::UICOMP_group)                 \
  B(component, Corvane::UICOMP_select_object)                 \
  B(settingsGroup, Corvane::UICOMP_group)                     \
  B(createWrapAroundDistanceLines, Corvane::UICOMP_toggle)    \
  B(createReferenceLines, Corvane::UICOMP_toggle)             \
  B(createHeadImpactZones, Corvane::UICOMP_toggle)            \
  B(createImpactGrid, Corvane::UICOMP_toggle)                 \
  B(createLegImpact, Corvane::UICOMP_toggle)                  \
  B(displayInterferenceResult, Corvane::UICOMP_toggle)        \
  B(processActiveHood, Corvane::UICOMP_toggle)                \
  B(displayConstructionGeometry, Corvane::UICOMP_toggle)      \
  B(useMarginal, Corvane::UICOMP_toggle)                      \
  B(editDefaultSettings, Corvane::UICOMP_button)              \
  B(editOutputSettings, Corvane::UICOMP_button)               \
  B(subDialogsGroup, Corvane::UICOMP_group)                   \
  ZRUI_PEDPRO_VALUE_BLOCKS(B)                                 \
  ZRUI_PEDPRO_OUTPUT_BLOCKS(B)

namespace Corvane {
namespace ZRUI {

class PedestrianProtection : public Corvane::UICOMP_feature {
  ZRUI_FEATURE_DIALOG(PedestrianProtection, ZRUI_PEDESTRIAN_PROTECTION_BLOCKS)

 public:
  OM::UpdateResult update(UICOMP_block* fired) override;
  bool value_changed(UICOMP_block* changed, const double* value) override;
  void init(tag_t feature) override;
  const char* ask_help_context() override;
  int ask_num_types() override;
  int ask_types(int max, const char** names, const char** seconds) override;
  void type_changed(int type) override;
  void set_default_configuration() override;
  void set_data_from_customer_default(int partUnits) override;
  // The builder of a tag: none for 0, else a pedestrian protection builder
  // (error 580014 for another object).
  static ZR::PedestrianProtectionBuilder* ask_builder_of_tag(tag_t builder);

 private:
  void implement_init(tag_t feature);
  ZR::PedestrianProtectionBuilder* builder() const;
  // Shows and hides by the builder's analysis type.
  void UpdateVisibility();
  // Writes the standard's lengths, angles and WAD indices into the blocks;
  // a standard outside 0 to 3 changes nothing, and so does a list that
  // cannot be read (its error passes on).
  void ResetStandards(int standard);
  // Hinge and pop-up points required when the hood has faces, else optional.
  void updateHoodPoints();
  // The pop-up point must not lie behind the hinge point in vehicle X.
  void checkPopup();
  // Runs a sub-dialog class on this dialog's builder.
  void runSubDialog(const char* className);
};
ZRUI_FEATURE_DIALOG_GLOBALS(PedestrianProtection)

}  // namespace ZRUI
}  // namespace Corvane

namespace tessun {

// The standards, by item index of the standard block.
constexpr int kPedproStandardCount = 4;
constexpr const char* kPedproStandards[kPedproStandardCount] = {"Global Technical Regulation", "European",
                                                                "Japanese", "Korean "};
// The analysis types.
constexpr int kPedproTypeCount = 3;
constexpr const char* kPedproTypes[kPedproTypeCount] = {"Head and Leg Impact", "Head Impact", "Leg Impact"};

// The line fonts, by option value, with their icons.
constexpr int kPedproFontCount = 8;
constexpr const char* kPedproFonts[kPedproFontCount] = {"Default", "##01Solid", "Dashed",      "Phantom",
                                                        "Centerline", "Dotted", "Long Dashed", "Dotted Dashed"};
constexpr const char* kPedproFontIcons[kPedproFontCount] = {
    "", "line_solid_font", "line_dashed_font", "line_phantom_font", "line_centerline_font", "line_dotted_font",
    "line_longdash_font", "line_dotdash_font"};
// The line widths as the builder keeps them: 0 is the default width. The
// output-settings sub-dialog lists the three widths from value 1 on.
constexpr int kPedproWidthCount = 4;
constexpr const char* kPedproWidths[kPedproWidthCount] = {"Default", "Normal", "Thick", "Thin"};
constexpr int kPedproFirstOutputWidth = 1;
constexpr const char* kPedproWidthIcons[kPedproWidthCount] = {"", "line_solid_font", "line_thick", "line_thin"};

// Layers an output may go to.
constexpr int kPedproLayerMin = 1;
constexpr int kPedproLayerMax = 256;
constexpr int kPedproLayerMessage = 3772532;
constexpr DialogValueCheck kPedproLayerCheck = {"layer", kPedproLayerMin, kPedproLayerMax, kPedproLayerMessage};

constexpr double kPedproMinLength = 1e-10;
constexpr double kPedproMinAngle = 1e-10;
constexpr double kPedproMaxAngle = 90.0000000001;
constexpr double kPedproBehindTolerance = 1e-10;
constexpr int kPedproPopupDistanceMessage = 3772501;
constexpr int kPedproPopupBehindMessage = 3772502;
constexpr int kPedproWadOrderMessage = 3772505;

// The standard a builder's lists are read for: 1 to 3 their own, any other
// value standard 0's.
int pedproListStandard(int standard);

// The sub-dialogs' init on the main dialog's builder (a tag), or on a new
// builder for no feature when none is given (a failure raised with `source`
// and "Create Pedestrian Protection Builder Failed"): the dialog takes the
// builder but never deletes it, builds its tree (editing when the builder
// edits a feature) and marks its UI options as a dialog on another's
// builder. Returns the builder.
Corvane::ZR::PedestrianProtectionBuilder* initPedproSubDialog(Corvane::UICOMP_feature* dialog, tag_t builder,
                                                               const char* source);

}  // namespace tessun

// The launcher: mode 0 creates, mode 1 edits the feature; the common road.
int ZR_PedestrianProtection_launch(int mode, tag_t feature);
ZR_EXPORT void ZR_PedestrianProtection_ui_main();
extern "C" ZR_EXPORT int ZR_PEDPRO_edit_ui(tag_t object, void* unused, int status[3]);
