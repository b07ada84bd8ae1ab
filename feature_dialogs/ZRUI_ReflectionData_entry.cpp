// The reflection data dialog's launcher and entries: both modes run inside
// the one undo mark "Reflect Data", with the wizards' failure handling.
#include "feature_dialogs/ZRUI_ReflectionData.h"

namespace {
constexpr char kReflectionDataClass[] = "Corvane::ZRUI::ReflectionData";
const tessun::FeatureDialogLaunch kReflectionDataLaunch = {
    "Reflect Data", tessun::runFeatureDialogCommand<kReflectionDataClass>, "ZRUI_ReflectionData_entry"};
}  // namespace

int ZR_ReflectionData_launch(int mode, tag_t feature) {
  return tessun::launchFeatureDialog(kReflectionDataLaunch, mode, feature);
}

void ZR_ReflectionData_ui_main() { ZR_ReflectionData_launch(0, NULL_TAG); }

int ZR_ReflectionData_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runFeatureDialogEdit(ZR_ReflectionData_launch, object, status);
}
