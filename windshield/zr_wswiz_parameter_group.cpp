// The windshield vision zone wizard's parameter group: where the driver's
// eyes are. Its apply checks the step shown (the V points, the eyellipse
// linked into the work part), it is available once the standard is chosen,
// and its V points method step chooses how V1 and V2 are given for the ECE
// and GB standards.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/stepexp.h"
#include "windshield/zr_wswiz_app.h"
#include "windshield/zr_wswiz_defaults.h"

namespace {

using namespace Corvane;

// Item indices of the V points method dialog. Only kMethodChoice carries a value.
enum { kMethodIntro = 0, kMethodSeparator, kMethodNote, kMethodSeparator2, kMethodChoice, kMethodItems };

// The label order is the stored method value: 0 hip point, 1 existing V points, 2 existing
// feature.
const std::vector<std::string> kMethodLabels = {"Use Hip Point and Back Angle", "Use Existing V-Points",
                                                "Use Existing EEC Vision Points Feature"};

// Selects the stored method once the step has a status. Otherwise the default input method is
// selected.
void ZR_WSWIZ_ece_method_dialog_init_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WSWIZ_ece_method_step*>(client);
  int method = ZR_WSWIZ_ask_default_values()->input_method;
  if (step->askStatus()) step->askVPointMethod(&method);
  tessun::selectChoice(tessun::dialogItem(dialog, kMethodChoice), method);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("Choose a method to define V points");
}

// Stores the chosen method's index and marks the group ready for apply.
void ZR_WSWIZ_ece_method_dialog_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WSWIZ_ece_method_step*>(client);
  step->setVPointMethod(tessun::dialogItem(data->dialog, kMethodChoice).ivalue);
  step->askGroup()->setReadyForApply(true);
}

// ---- navigator children ------------------------------------------------------------

struct ParameterChild {
  // Used both as the key for the step expression and as the edit action's step number in
  // askLeafMb3Actions.
  int step;  // also the number of its step expression
  const char* name;
  const char* icon;
};

// In the order the navigator lists them.
const ParameterChild kParameterChildren[] = {
    {ZR_WSWIZ_EXP_ECE_FEATURE, "Select EEC Vision Points Feature", "eyellipse_sc.bmp"},
    {ZR_WSWIZ_EXP_ECE_POINT, "Select V Points", "windshield_ece_point_sc.bmp"},
    {ZR_WSWIZ_EXP_ECE_PARA, "Calculate V Points", "windshield_ece_para_sc.bmp"},
    {ZR_WSWIZ_EXP_ECE_METHOD, "V Points Method", "windshield_ece_method_sc.bmp"},
    {ZR_WSWIZ_EXP_SAE_EYE, "Eyellipse", "eyellipse_sc.bmp"},
    {ZR_WSWIZ_EXP_FMVSS_STD, "Vehicle Overall Width", "windshield_sae_vclass_sc.bmp"},
    {ZR_WSWIZ_EXP_SAE_VCLASS, "Detailed Vehicle Class", "windshield_sae_vclass_sc.bmp"},
};

// askRuleName fills a fixed 133-character buffer, which is copied into a string for the callers.
std::string parameterRule(WIZARD_step_group* group) {
  char rule[133];
  static_cast<ZR_WSWIZ_app*>(group->askApp())->askRuleName(rule);
  return rule;
}

// The child whose step expression has this tag (the last that matches);
// null when none.
const ParameterChild* parameterChildOf(WIZARD_step_group* group, tag_t node) {
  // The rule is read once and reused for every child's expression lookup.
  const std::string rule = parameterRule(group);
  const ParameterChild* found = nullptr;
  for (const ParameterChild& child : kParameterChildren) {
    tag_t tag = NULL_TAG;
    if (ZR_ask_step_exp_exist(rule.c_str(), ZR_WSWIZ_step_exp_key(child.step), &tag) && tag == node)
      found = &child;
  }
  return found;
}

// Returns NULL_TAG when the index is past the end of the list. The list is rebuilt on each call
// and freed here.
tag_t parameterChildAt(ZR_WSWIZ_para_group* group, unsigned int index) {
  int count = 0;
  tag_t* objects = nullptr;
  group->askChildObjects(&count, &objects);
  const tag_t node = index < static_cast<unsigned int>(count) ? objects[index] : NULL_TAG;
  SM_free(objects);
  return node;
}

// Returns a new zeroed 133-byte SM_alloc buffer. At most 132 characters are copied, so the text
// always ends in a zero byte; the caller owns the buffer.
char* parameterNodeText(const char* text) {
  constexpr std::size_t kSize = 133;
  auto* out = static_cast<char*>(SM_alloc(kSize));
  std::memset(out, 0, kSize);
  std::strncpy(out, text, kSize - 1);
  return out;
}

}  // namespace

namespace Corvane {

// A child is listed when its step expression reads back a value whose floor is 1 and the
// expression exists. Example: 1.7 is listed, while 0.9 and 2.0 are not. Tags follow the table's
// order, and when none qualify the count stays 0 and the pointer null.
void ZR_WSWIZ_para_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
  const std::string rule = parameterRule(this);
  std::vector<tag_t> used;
  for (const ParameterChild& child : kParameterChildren) {
    const char* key = ZR_WSWIZ_step_exp_key(child.step);
    double value = 0.0;
    tag_t tag = NULL_TAG;
    // A step expression that is gone or cannot be read is no child.
    if (ZR_ask_step_exp_value(rule.c_str(), key, &value) != 0) continue;
    if (static_cast<int>(std::floor(value)) == 1 && ZR_ask_step_exp_exist(rule.c_str(), key, &tag))
      used.push_back(tag);
  }
  if (used.empty()) return;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * used.size()));
  std::memcpy(*objects, used.data(), sizeof(tag_t) * used.size());
  *count = static_cast<int>(used.size());
}

// Builds the whole child list only to count it.
unsigned int ZR_WSWIZ_para_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}

// Index to tag to table entry. Returns null when the index or the tag matches no child.
char* ZR_WSWIZ_para_group::askChildNodeName(unsigned int index) {
  const ParameterChild* child = parameterChildOf(this, parameterChildAt(this, index));
  return child ? parameterNodeText(child->name) : nullptr;
}

const char* ZR_WSWIZ_para_group::askChildNodeIcon(unsigned int index) {
  const ParameterChild* child = parameterChildOf(this, parameterChildAt(this, index));
  return child ? parameterNodeText(child->icon) : nullptr;
}

int ZR_WSWIZ_para_group::askNumLeafMb3Actions() { return 1; }

// Falls back to step 0 when the child can't be resolved.
WIZ_wiznav_3mb_action_s* ZR_WSWIZ_para_group::askLeafMb3Actions(unsigned int index) {
  const ParameterChild* child = parameterChildOf(this, parameterChildAt(this, index));
  return ZR_WSWIZ_edit_action(askGroupNumber(), child ? child->step : 0);
}

// Runs the method dialog. Its init and destroy callbacks load and store the choice.
int ZR_WSWIZ_ece_method_step::uiMain() {
  MT_item_s items[kMethodItems];
  drawIntroArea(items, kMethodIntro);
  tessun::setSeparator(items[kMethodSeparator]);
  tessun::setLabel(items[kMethodNote],
                   "You can use existing vision points (V1 and V2), or existing vision points feature or let the "
                   "system calculate the V points from the Hip Point and the Seat Back Angle.");
  tessun::setSeparator(items[kMethodSeparator2]);
  tessun::setChoice(items[kMethodChoice], MT_RADIO_BOX, "Definition Method", kMethodLabels, 0);
  return tessun::runStepDialog(this, items, kMethodItems, ZR_WSWIZ_ece_method_dialog_init_cb,
                               ZR_WSWIZ_ece_method_dialog_destroy_cb, this);
}

// Beyond passing the filter and reading its data, the eyellipse must be valid and in ellipse form.
// Its class must be 1 under SAE class B and 0 otherwise.
bool ZR_WSWIZ_sae_eye_step::checkEyellipse(bool allowLinked, char* instance) {
  if (!filterEyellipse(allowLinked, instance)) return false;
  ZR_eyellipse_param_s data{};
  if (!ZR_WIZ_ask_eyellipse_data(instance, &data)) return false;
  int standard = 0;
  static_cast<ZR_WSWIZ_sd_group*>(askApp()->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP))->askStandard(&standard);
  const int vehicleClass = standard == ZR_WSWIZ_SAE_CLASS_B ? 1 : 0;
  // An eyellipse of the 99th percentile alone, or one moved for head
  // movement, is not the one the standards' test areas are laid out from.
  return data.valid && data.ellipseForm && data.vehicleClass == vehicleClass && data.populationPercentile != 1 &&
         !data.useHeadMovement;
}

// The feature step accepts any valid eyellipse in line form, whatever its class or percentile.
bool ZR_WSWIZ_ece_feature_step::checkEyellipse(bool allowLinked, char* instance) {
  if (!filterEyellipse(allowLinked, instance)) return false;
  ZR_eyellipse_param_s data{};
  if (!ZR_WIZ_ask_eyellipse_data(instance, &data)) return false;
  return data.valid && data.lineForm;
}

// Dispatches on the current step's index, which is matched against the step expression numbers.
// Steps without a check pass outright, eyellipse steps pass when linking returns 0, and the V
// points steps end with their check's answer.
void ZR_WSWIZ_para_group::apply() {
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  switch (step->askIndex()) {
    case ZR_WSWIZ_EXP_SAE_VCLASS:
    case ZR_WSWIZ_EXP_FMVSS_STD:
    case ZR_WSWIZ_EXP_ECE_METHOD:
      step->setStatus(true);
      step->setResult(true);
      break;
    case ZR_WSWIZ_EXP_SAE_EYE:
    case ZR_WSWIZ_EXP_ECE_FEATURE: {
      // An eyellipse of another part is linked into the work part here.
      step->setStatus(true);
      auto* eye = static_cast<ZR_WIZ_eye_step*>(step);
      // The result is true only when the link call returns 0.
      step->setResult(eye->createLinkEyellipse(static_cast<ZR_WIZ_app*>(askApp())->askFrec()) == 0);
      break;
    }
    case ZR_WSWIZ_EXP_ECE_PARA:
      step->setStatus(true);
      step->setResult(true);
      // The true set just before is overwritten by the check's answer.
      step->setResult(ZR_WSWIZ_check_calculated_vpoints(static_cast<ZR_WSWIZ_ece_para_step*>(step)));
      break;
    case ZR_WSWIZ_EXP_ECE_POINT:
      step->setStatus(true);
      step->setResult(true);
      step->setResult(ZR_WSWIZ_check_selected_vpoints(static_cast<ZR_WSWIZ_ece_point_step*>(step)));
      break;
    default:
      break;
  }
}

// Opens once the standard group's first step has a status and a passing result.
bool ZR_WSWIZ_para_group::isAvailable() {
  auto* standard =
      static_cast<ZR_WIZ_design_step*>(askApp()->getGroupAtIndex(ZR_WSWIZ_STANDARD_GROUP)->getStepAtIndex(0));
  return standard->askStatus() && standard->askResult();
}

}  // namespace Corvane
