// The seat belt anchorage dialog: the standard, the SgRP (as vehicle
// dimensions and as an absolute point), the back angle, the floor height and
// the anchorage options, over the host's seat belt anchorage builder, with
// the zone and tether illustrations.
#pragma once

#include "feature_dialogs/ZRUI_frame.h"
#include "foundation/zr_export.h"
#include "host/builders.h"

#define ZRUI_SEAT_BELT_ANCHORAGE_BLOCKS(B)          \
  B(standardGrp, Corvane::UICOMP_group)             \
  B(standard, Corvane::UICOMP_enum)                 \
  B(j383Illu, Corvane::UICOMP_button)               \
  B(j1369Illu, Corvane::UICOMP_button)              \
  B(sgrpGrp, Corvane::UICOMP_group)                 \
  B(sgrpXvalDim, Corvane::UICOMP_linear_dim)        \
  B(sgrpYvalDim, Corvane::UICOMP_linear_dim)        \
  B(sgrpZvalDim, Corvane::UICOMP_linear_dim)        \
  B(sgrpPoint, Corvane::UICOMP_point)               \
  B(backAngleGrp, Corvane::UICOMP_group)            \
  B(backAngleDim, Corvane::UICOMP_angular_dim)      \
  B(backAngleDbl, Corvane::UICOMP_double)           \
  B(floorHeightGrp, Corvane::UICOMP_group)          \
  B(floorHeightDim, Corvane::UICOMP_linear_dim)     \
  B(optionGrp, Corvane::UICOMP_group)               \
  B(anchorageLocation, Corvane::UICOMP_enum)        \
  B(beltRouting, Corvane::UICOMP_enum)              \
  B(seatType, Corvane::UICOMP_enum)                 \
  B(seatPosition, Corvane::UICOMP_enum)

namespace Corvane {
namespace ZRUI {

class SeatBeltAnchorage : public Corvane::UICOMP_feature {
  ZRUI_FEATURE_DIALOG(SeatBeltAnchorage, ZRUI_SEAT_BELT_ANCHORAGE_BLOCKS)

 public:
  OM::UpdateResult update(UICOMP_block* fired) override;
  void init(tag_t feature) override;
  void dialog_post_constructor(void* data) override;
  bool okay() override;
  const char* ask_icon() override;
  const char* ask_help_context() override;
  void set_default_configuration() override;
  void set_data_from_customer_default(int partUnits) override;
  // Shows and hides the illustration buttons and options by the standard.
  void UpdateVisibility();
  // The builder of a tag: none for 0, else a seat belt anchorage builder
  // (error 580014 for another object).
  static ZR::SeatBeltAnchorageBuilder* ask_builder_of_tag(tag_t builder);

 private:
  void implement_init(tag_t feature);
};
ZRUI_FEATURE_DIALOG_GLOBALS(SeatBeltAnchorage)

}  // namespace ZRUI
}  // namespace Corvane

// The launcher: mode 0 creates, mode 1 edits the feature; the common road.
int ZR_SeatBeltAnchorage_launch(int mode, tag_t feature);
ZR_EXPORT void ZR_SeatBeltAnchorage_ui_main();
extern "C" ZR_EXPORT int ZR_SeatBeltAnchorage_edit_ui(tag_t object, void* unused, int status[3]);
// The J1369 child restraint tether illustration under a header and title.
void ZR_SeatBeltAnchorage_show_tether_illustration(const char* header, const char* title);
