// The vision planes dialog's rules that need no block, shared with the
// windshield datum points dialog: eye blocks by type, the eyellipse filter
// and the value checks.
#include "feature_dialogs/zr_vision_plane_dialog_rules.h"

#include <cstring>
#include <string>

#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/rules.h"

namespace tessun {

namespace {
// ZR_ask_eyellipse_data's answers for a name that is no instance, and for an
// instance of another class: features the filter refuses as they are.
constexpr int kNoEyellipseInstance = 620002;
constexpr int kNotAnEyellipse = 670001;
}  // namespace

EyeTypeVisibility eyeTypeVisibility(int eyeType) { return {eyeType == 0, eyeType == 1, eyeType == 2}; }

bool eyellipseFilterAccepts(tag_t candidate, bool eyeFeatureBlock) {
  if (MOD_UI_ask_frec_of_disp_entity(candidate) == NULL_TAG) return true;
  if (!eyeFeatureBlock) return false;
  char* name = nullptr;
  const int rc = ZR_ask_instance_name_by_feature_tag(candidate, &name);
  const std::string instance = rc == 0 && name ? name : "";
  SM_free(name);
  if (rc != 0 || instance.find("eyellipse") == std::string::npos) return false;
  ZR_eyellipse_param_s data;
  std::memset(&data, 0, sizeof data);
  const int read = ZR_ask_eyellipse_data(instance.c_str(), &data);
  if (read == kNoEyellipseInstance || read == kNotAnEyellipse) return false;
  if (read != 0) {
    // The host could not read an eyellipse it has: the user is told why the
    // feature cannot be picked.
    Corvane::Error::Exception(read).report("ZRUI_VisionPlane", __LINE__);
    return false;
  }
  return data.valid != 0;
}

const DialogValueCheck kVisionPlaneChecks[6] = {
    {"baseDim", kDialogLeastValue, kDialogNoBound, 3771801},
    {"frontDim", kDialogLeastValue, kDialogNoBound, 3771802},
    {"frontPlane", kDialogLeastValue, kDialogMostAngle, 3771803},
    {"driverPlane", kDialogLeastValue, kDialogMostAngle, 3771804},
    {"passengerPlane", kDialogLeastValue, kDialogMostAngle, 3771805},
    {"midPlane", kDialogLeastValue, kDialogMostAngle, 3771806},
};

}  // namespace tessun
