// The windshield datum points dialog: the driver's eye (an eyellipse
// feature, or the V1 or V2 point), the windshield face, points and rays to
// show, and standard or custom vision angles, over the host's windshield
// datum builder. Its eye blocks and filter are the vision planes dialog's.
#pragma once

#include "feature_dialogs/ZRUI_VisionPlane.h"
#include "feature_dialogs/zr_ws_datum_dialog_rules.h"

#define ZRUI_WINDSHIELD_DATUM_BLOCKS(B)              \
  ZRUI_EYE_BLOCKS(B)                                 \
  B(resultGroup, Corvane::UICOMP_group)              \
  B(showPoints, Corvane::UICOMP_toggle)              \
  B(selectWindshield, Corvane::UICOMP_face_select)   \
  B(showRays, Corvane::UICOMP_toggle)                \
  B(rayLength, Corvane::UICOMP_linear_dim)           \
  ZRUI_VISION_TYPE_BLOCKS(B)                         \
  B(topAngle, Corvane::UICOMP_angular_dim)           \
  B(bottomAngle, Corvane::UICOMP_angular_dim)        \
  B(horizontalAngle, Corvane::UICOMP_angular_dim)    \
  B(assoToggle, Corvane::UI::Comp::Associative)

namespace Corvane {
namespace ZRUI {

// Its vision angle update sets the custom angles by the vision angles, the
// windshield face by "Show Points" and the ray length by "Show Rays".
class WindshieldDatum : public Corvane::UICOMP_feature {
  ZRUI_EYE_DIALOG(WindshieldDatum, ZRUI_WINDSHIELD_DATUM_BLOCKS, WindshieldDatumBuilder)
};
ZRUI_FEATURE_DIALOG_GLOBALS(WindshieldDatum)

}  // namespace ZRUI
}  // namespace Corvane

// The launcher: mode 0 creates, mode 1 edits the feature; the common road.
int ZR_WindshieldDatum_launch(int mode, tag_t feature);
ZR_EXPORT void ZR_WindshieldDatum_ui_main();
extern "C" ZR_EXPORT int ZR_WindshieldDatum_edit_ui(tag_t object, void* unused, int status[3]);
