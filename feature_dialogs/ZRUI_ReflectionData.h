// The reflection data dialog: an eye point, the curves or points to
// reflect, the reflecting faces with their glazing (thickness, direction,
// index of refraction) and what to create, over the host's reflection data
// builder; with its own launcher, which keeps both modes inside one mark.
#pragma once

#include "feature_dialogs/ZRUI_frame.h"
#include "foundation/zr_export.h"
#include "host/builders.h"

#define ZRUI_REFLECTION_DATA_BLOCKS(B)                 \
  B(eyeGroup, Corvane::UICOMP_group)                   \
  B(eyePoint, Corvane::UICOMP_point)                   \
  B(targetGroup, Corvane::UICOMP_group)                \
  B(targetObject, Corvane::UICOMP_section)             \
  B(reflectionGroup, Corvane::UICOMP_group)            \
  B(reflectionObject, Corvane::UICOMP_face_select)     \
  B(propertyGroup, Corvane::UICOMP_group)              \
  B(thickness, Corvane::UICOMP_double)                 \
  B(reverseDir, Corvane::UICOMP_direction)             \
  B(refractionIndex, Corvane::UICOMP_double)           \
  B(settingGroup, Corvane::UICOMP_group)               \
  B(resolution, Corvane::UICOMP_enum)                  \
  B(reflectAccuracy, Corvane::UICOMP_integer)          \
  B(isReflectData, Corvane::UICOMP_toggle)             \
  B(isReflectTraceCurve, Corvane::UICOMP_toggle)       \
  B(isRefractData, Corvane::UICOMP_toggle)             \
  B(isRefractTraceCurve, Corvane::UICOMP_toggle)

namespace Corvane {
namespace ZRUI {

class ReflectionData : public Corvane::UICOMP_feature {
  ZRUI_FEATURE_DIALOG(ReflectionData, ZRUI_REFLECTION_DATA_BLOCKS)

 public:
  OM::UpdateResult update(UICOMP_block* fired) override;
  bool value_changed(UICOMP_block* changed, const double* value) override;
  void init(tag_t feature) override;
  void dialog_post_constructor(void* data) override;
  const char* ask_icon() override;
  const char* ask_help_context() override;
  void set_default_configuration() override;
  void set_data_from_customer_default(int partUnits) override;
  // Commits once the user keeps the coordinates of an eye point whose
  // object is gone (tessun::applyKeepingLostPoints).
  int on_apply() override;
  // The builder of a tag: none for 0, else a reflection data builder (error
  // 580014 for another object).
  static ZR::ReflectionDataBuilder* ask_builder_of_tag(tag_t builder);

 private:
  void implement_init(tag_t feature);
  // The reverse-direction handler: the direction shown again at the first
  // reflecting face.
  void reverseDirection();
};
ZRUI_FEATURE_DIALOG_GLOBALS(ReflectionData)

}  // namespace ZRUI
}  // namespace Corvane

namespace tessun {
// The resolutions: "Low", "Medium", "High" fix the accuracy; "Customized"
// leaves it to the user.
struct ReflectionResolution {
  const char* title;
  int accuracy;  // 0: the accuracy stays as it is
};
constexpr ReflectionResolution kReflectionResolutions[] = {
    {"Low", 10}, {"Medium", 20}, {"High", 40}, {"Customized", 0}};
constexpr int kReflectionCustomized = 3;
// An index of refraction below this, or an accuracy below 1, is refused.
constexpr double kRefractionIndexMin = 1.0000000001;
constexpr int kRefractionIndexMessage = 3771501;
constexpr int kReflectAccuracyMessage = 3771502;
constexpr DialogValueCheck kReflectionDataChecks[] = {
    {"refractionIndex", kRefractionIndexMin, kDialogNoBound, kRefractionIndexMessage},
    {"reflectAccuracy", kDialogLeastValue, kDialogNoBound, kReflectAccuracyMessage},
};
}  // namespace tessun

// The launcher: both modes inside the mark "Reflect Data"; returns 0.
int ZR_ReflectionData_launch(int mode, tag_t feature);
ZR_EXPORT void ZR_ReflectionData_ui_main();
extern "C" ZR_EXPORT int ZR_ReflectionData_edit_ui(tag_t object, void* unused, int status[3]);
