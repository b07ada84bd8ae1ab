// The windshield datum points dialog: the driver's eye (an eyellipse
// feature, or the V1 or V2 point), the windshield face, points and rays to
// show, and standard or custom vision angles, over the host's windshield
// datum builder. Its eye blocks and filter are the vision planes dialog's.
#pragma once

#include "feature_dialogs/ZRUI_VisionPlane.h"
#include "feature_dialogs/zr_ws_datum_dialog_rules.h"

#define ZRUI_WINDSHIELD_DATUM_BLOCKS(B)              \
  B(eyeGroup, Corvane::UICOMP_group)                 \
  B(eyeType, Corvane::UICOMP_enum)                   \
  B(eyeFeature, Corvane::UICOMP_select_feature)      \
  B(pointV1, Corvane::UICOMP_point)                  \
  B(pointV2, Corvane::UICOMP_point)                  \
  B(resultGroup, Corvane::UICOMP_group)              \
  B(showPoints, Corvane::UICOMP_toggle)              \
  B(selectWindshield, Corvane::UICOMP_face_select)   \
  B(showRays, Corvane::UICOMP_toggle)                \
  B(rayLength, Corvane::UICOMP_linear_dim)           \
  B(settingGroup, Corvane::UICOMP_group)             \
  B(visionType, Corvane::UICOMP_enum)                \
  B(customGroup, Corvane::UICOMP_group)              \
  B(topAngle, Corvane::UICOMP_angular_dim)           \
  B(bottomAngle, Corvane::UICOMP_angular_dim)        \
  B(horizontalAngle, Corvane::UICOMP_angular_dim)    \
  B(assoToggle, Corvane::UI::Comp::Associative)

namespace Corvane {
namespace ZRUI {

class WindshieldDatum : public Corvane::UICOMP_feature {
  ZRUI_FEATURE_DIALOG(WindshieldDatum, ZRUI_WINDSHIELD_DATUM_BLOCKS)

 public:
  OM::UpdateResult update(UICOMP_block* fired) override;
  int filter(UICOMP_block* client, tag_t candidate, int* accept) override;
  void init(tag_t feature) override;
  const char* ask_help_context() override;
  void set_default_configuration() override;
  void set_data_from_customer_default(int partUnits) override;
  void EyeTypeVisiUpdate();
  // The custom angles by the vision angles, the windshield face by "Show
  // Points" and the ray length by "Show Rays".
  void VisionTypeVisiUpdate();
  // The builder of a tag: none for 0, else a windshield datum builder
  // (error 580014 for another object).
  static ZR::WindshieldDatumBuilder* ask_builder_of_tag(tag_t builder);

 private:
  void implement_init(tag_t feature);
  void implement_filter(UICOMP_block* client, tag_t candidate, int* accept);
};
ZRUI_FEATURE_DIALOG_GLOBALS(WindshieldDatum)

}  // namespace ZRUI
}  // namespace Corvane

// The launcher: mode 0 creates, mode 1 edits the feature; the common road.
int ZR_WindshieldDatum_launch(int mode, tag_t feature);
ZR_EXPORT void ZR_WindshieldDatum_ui_main();
extern "C" ZR_EXPORT int ZR_WindshieldDatum_edit_ui(tag_t object, void* unused, int status[3]);
