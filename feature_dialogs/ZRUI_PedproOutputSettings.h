// The pedestrian protection dialog's output settings sub-dialog: colour,
// font, layer and width of each kind of output, on the main dialog's
// builder. It commits nothing and never deletes the builder.
#pragma once

#include "feature_dialogs/ZRUI_PedestrianProtection.h"

// Each output kind is a group followed by the four blocks of ZRUI_PEDPRO_OUTPUT_FOUR(B, prefix),
// which gives m_<prefix>Color, Font, Layer and Width as the .cpp uses them. The grid instead takes
// ZRUI_PEDPRO_GRID_BLOCKS for its ten blocks.
#define ZRUI_PEDPRO_OUTPUT_SETTINGS_BLOCKS(B)                  \
  B(wadOutputGroup, Corvane::UICOMP_group)                     \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, wadOutput)                        \
  B(referenceGroup, Corvane::UICOMP_group)                     \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, referenceOutput)                  \
  B(adultHic1000OutputGroup, Corvane::UICOMP_group)            \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, adultHic1000Output)               \
  B(adultHic1700OutputGroup, Corvane::UICOMP_group)            \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, adultHic1700Output)               \
  B(childHic1000OutputGroup, Corvane::UICOMP_group)            \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, childHic1000Output)               \
  B(childHic1700OutputGroup, Corvane::UICOMP_group)            \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, childHic1700Output)               \
  B(gridOutputGroup, Corvane::UICOMP_group)                    \
  ZRUI_PEDPRO_GRID_BLOCKS(B)                                   \
  B(legZonesOutputGroup, Corvane::UICOMP_group)                \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, legZonesOutput)                   \
  B(interferenceGroup, Corvane::UICOMP_group)                  \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, interference)                     \
  B(constructGeometryGroup, Corvane::UICOMP_group)             \
  ZRUI_PEDPRO_OUTPUT_FOUR(B, constructGeometry)

namespace Corvane {
namespace ZRUI {

class PedproOutputSettings : public Corvane::UICOMP_feature {
  // Declares one m_ member per entry of ZRUI_PEDPRO_OUTPUT_SETTINGS_BLOCKS.
  ZRUI_FEATURE_DIALOG(PedproOutputSettings, ZRUI_PEDPRO_OUTPUT_SETTINGS_BLOCKS)

 public:
  // Returns {1, -1} whichever block fired; layer ranges are checked in value_changed instead.
  OM::UpdateResult update(UICOMP_block* fired) override;
  // Refuses a layer value that fails kPedproLayerCheck; every other block passes.
  bool value_changed(UICOMP_block* changed, const double* value) override;
  void init(tag_t builder) override;
  int on_okay() override;
  // Returns 0, and on_okay returns the same.
  int on_apply() override;
  void set_default_configuration() override;
  // Collapses every group except the WAD output group.
  void set_data_from_customer_default(int partUnits) override;

 private:
  // Attaches the sub-dialog and locks the fourteen layer blocks when the builder already has a
  // feature.
  void implement_init(tag_t builder);
};
ZRUI_FEATURE_DIALOG_GLOBALS(PedproOutputSettings)

}  // namespace ZRUI
}  // namespace Corvane
