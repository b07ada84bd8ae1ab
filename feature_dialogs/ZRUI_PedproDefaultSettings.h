// The pedestrian protection dialog's standards-settings sub-dialog: the
// values the chosen standard gives, shown read-only unless the customer
// default ZR_PEDPRO_ALLOW_STANDARD_CHANGES allows changes, on the main
// dialog's builder. It commits nothing and never deletes the builder.
#pragma once

#include "feature_dialogs/ZRUI_PedestrianProtection.h"

// X-macro list of the sub-dialog's blocks: each B(name, type) becomes the member m_name of that
// type through ZRUI_FEATURE_DIALOG. The three WAD entries are UICOMP_enum lists, which is why the
// .cpp reads them as indices with askInteger. The other entries are groups, lengths and angles.
#define ZRUI_PEDPRO_DEFAULT_SETTINGS_BLOCKS(B)                 \
  B(stepDistanceGroup, Corvane::UICOMP_group)                  \
  B(stepDistance, Corvane::UICOMP_linear_dim)                  \
  B(headFormGroup, Corvane::UICOMP_group)                      \
  B(headDiameter, Corvane::UICOMP_linear_dim)                  \
  B(headDiameterMarginal, Corvane::UICOMP_linear_dim)          \
  B(wadGroup, Corvane::UICOMP_group)                           \
  B(wadStartValue, Corvane::UICOMP_enum)                       \
  B(wadEndValue, Corvane::UICOMP_enum)                         \
  B(wadBoundaryValue, Corvane::UICOMP_enum)                    \
  B(referenceGroup, Corvane::UICOMP_group)                     \
  B(frontRefAngle, Corvane::UICOMP_angular_dim)                \
  B(frontRefAngleMarginal, Corvane::UICOMP_angular_dim)        \
  B(frontRefAngleNCAP, Corvane::UICOMP_angular_dim)            \
  B(frontRefAngleNCAPMarginal, Corvane::UICOMP_angular_dim)    \
  B(sideRefAngle, Corvane::UICOMP_angular_dim)                 \
  B(sideRefAngleMarginal, Corvane::UICOMP_angular_dim)         \
  B(sideRefAngleNCAP, Corvane::UICOMP_angular_dim)             \
  B(sideRefAngleNCAPMarginal, Corvane::UICOMP_angular_dim)     \
  B(headImpactGroup, Corvane::UICOMP_group)                    \
  B(adultHic1000Angle, Corvane::UICOMP_angular_dim)            \
  B(adultHic1000Offset, Corvane::UICOMP_linear_dim)            \
  B(adultHic1700Angle, Corvane::UICOMP_angular_dim)            \
  B(adultHic1700Offset, Corvane::UICOMP_linear_dim)            \
  B(childHic1000Angle, Corvane::UICOMP_angular_dim)            \
  B(childHic1000Offset, Corvane::UICOMP_linear_dim)            \
  B(childHic1700Angle, Corvane::UICOMP_angular_dim)            \
  B(childHic1700Offset, Corvane::UICOMP_linear_dim)            \
  B(legGroup, Corvane::UICOMP_group)                           \
  B(upperBumperAngle, Corvane::UICOMP_angular_dim)             \
  B(lowerBumperAngle, Corvane::UICOMP_angular_dim)             \
  B(cornerBumperAngle, Corvane::UICOMP_angular_dim)            \
  B(cornerBumperAngleMarginal, Corvane::UICOMP_angular_dim)

namespace Corvane {
namespace ZRUI {

class PedproDefaultSettings : public Corvane::UICOMP_feature {
  // Declares one m_ member per entry of the block list; the .cpp refers to the blocks by those
  // names.
  ZRUI_FEATURE_DIALOG(PedproDefaultSettings, ZRUI_PEDPRO_DEFAULT_SETTINGS_BLOCKS)

 public:
  // Returns {1, -1} whichever block fired; WAD order and value ranges are enforced in
  // value_changed instead.
  OM::UpdateResult update(UICOMP_block* fired) override;
  // Returns false to refuse a value: a length or angle outside its range, or a WAD choice that
  // breaks start - 1 <= boundary <= end - 1.
  bool value_changed(UICOMP_block* changed, const double* value) override;
  void init(tag_t builder) override;
  // Delegates to on_apply, which returns 0 without touching the builder.
  int on_okay() override;
  int on_apply() override;
  // Sets titles and group members, and fills the three WAD lists from the builder's values.
  void set_default_configuration() override;
  // Collapses five of the groups.
  void set_data_from_customer_default(int partUnits) override;

 private:
  // Attaches the sub-dialog to the builder and, unless ZR_PEDPRO_ALLOW_STANDARD_CHANGES is set,
  // makes every value block read-only.
  void implement_init(tag_t builder);
};
ZRUI_FEATURE_DIALOG_GLOBALS(PedproDefaultSettings)

}  // namespace ZRUI
}  // namespace Corvane

namespace tessun {
// The WAD item text of a value in part units: "1000mm", "39in".
std::string pedproWadItem(double value, bool inch);
}  // namespace tessun
