// The hood visibility line dialog: an eye point, the hood faces and a pitch
// angle, over the host's hood visibility builder.
#pragma once

#include "feature_dialogs/ZRUI_frame.h"
#include "foundation/zr_export.h"
#include "host/builders.h"

#define ZRUI_HOOD_VISIBILITY_BLOCKS(B)            \
  B(eyeGroup, Corvane::UICOMP_group)              \
  B(eyePoint, Corvane::UICOMP_point)              \
  B(hoodGroup, Corvane::UICOMP_group)             \
  B(selectFace, Corvane::UICOMP_face_select)      \
  B(settingGroup, Corvane::UICOMP_group)          \
  B(pitchAngle, Corvane::UICOMP_double)           \
  B(assoToggle, Corvane::UI::Comp::Associative)

namespace Corvane {
namespace ZRUI {

class HoodVisibility : public Corvane::UICOMP_feature {
  ZRUI_FEATURE_DIALOG(HoodVisibility, ZRUI_HOOD_VISIBILITY_BLOCKS)

 public:
  OM::UpdateResult update(UICOMP_block* fired) override;
  bool value_changed(UICOMP_block* changed, const double* value) override;
  void init(tag_t feature) override;
  const char* ask_help_context() override;
  void set_default_configuration() override;
  void set_data_from_customer_default(int partUnits) override;
  // Commits once the user keeps the coordinates of an eye point whose
  // object is gone (tessun::applyKeepingLostPoints).
  int on_apply() override;
  // The builder of a tag: none for 0, else a hood visibility builder (error
  // 580014 for another object).
  static ZR::HoodVisibilityBuilder* ask_builder_of_tag(tag_t builder);

 private:
  void implement_init(tag_t feature);
};
ZRUI_FEATURE_DIALOG_GLOBALS(HoodVisibility)

}  // namespace ZRUI
}  // namespace Corvane

// The pitch angle a hood visibility line accepts, in degrees.
namespace tessun {
constexpr int kHoodPitchAngleMessage = 3772001;
constexpr DialogValueCheck kHoodVisibilityChecks[] = {
    {"pitchAngle", kDialogLeastValue, kDialogMostAngle, kHoodPitchAngleMessage}};
}  // namespace tessun

// The launcher: mode 0 creates, mode 1 edits the feature; the common road.
int ZR_HoodVisibility_launch(int mode, tag_t feature);
ZR_EXPORT void ZR_HoodVisibility_ui_main();
extern "C" ZR_EXPORT int ZR_HoodVisibility_edit_ui(tag_t object, void* unused, int status[3]);
