// The occupant packaging wizard's "Eye Position" step dialog, the group's
// write of the eyellipse and EEC vision points children, its availability,
// icons and navigator children.
#include "packaging/zr_saewiz_eye.h"

#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_eye_group;
using Corvane::ZR_SAEWIZ_eye_step;

// Names under which markers() finds or makes the occupant's eyellipse and EEC step expressions.
constexpr const char* kEyeMarker = "EYE_NODE_STR";
constexpr const char* kEecMarker = "EEC_NODE_STR";
// The percentile value of the 95% and 99% eyellipses together.
constexpr int kEyeBothPercentiles = 5;

// Item indices of the step dialog. Update, Information and Illustration sit between the button
// row's begin and end items, and uiMain matches a pressed item by offset plus one of these values.
enum {
  kEyeIntro = 0,
  kEyeSeparator,
  kEyeStandard,
  kEyePercentile,
  kEyeButtonRow,
  kEyeUpdate,
  kEyeInformation,
  kEyeIllustration,
  kEyeButtonRowEnd,
  kEyeItemCount
};

// Set by "Illustration": the next display shows the step's own values.
bool eyeKeepValues = false;
// A library state reset clears the flag, so a new session does not start by showing the step's own
// values.
const tessun::LibraryStateReset eyeReset([] { eyeKeepValues = false; });

// The group has a single step, at index 0.
ZR_SAEWIZ_eye_step* eyeStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_eye_step*>(group->getStepAtIndex(0));
}

// The two markers of the occupant, made when missing: EEC, then eyellipse.
void markers(Corvane::WIZARD_step_group* group, tag_t* eec, tag_t* eye) {
  // The true argument makes each expression when it is missing. The eyellipse expression is made
  // before the EEC one, but both are returned, so callers get two tags.
  const std::string name = ZR_SAEWIZ_group_rule_name(group);
  zrvpack::check(ZR_create_step_exp(name.c_str(), kEyeMarker, true, eye));
  zrvpack::check(ZR_create_step_exp(name.c_str(), kEecMarker, true, eec));
}

// Index 0 is the EEC expression and 1 is the eyellipse, matching the order of askChildObjects. Any
// other index gives NULL_TAG, although both expressions are still made.
tag_t eyeChildAt(ZR_SAEWIZ_eye_group* group, unsigned int index) {
  tag_t eec = NULL_TAG, eye = NULL_TAG;
  markers(group, &eec, &eye);
  return index == 0 ? eec : index == 1 ? eye : NULL_TAG;
}

}  // namespace

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_eye_group, 0x47, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_eye_step, 0x53, ZR_SAEWIZ_SCHEMA)

int ZR_SAEWIZ_eye_step::uiMain() {
  MT_item_s items[kEyeItemCount];
  drawIntroArea(items, kEyeIntro);
  tessun::setSeparator(items[kEyeSeparator]);
  // The standard's choice index is what the step stores, so the order of these labels fixes the
  // meaning of EyeStandard.
  tessun::setChoice(items[kEyeStandard], MT_OPTION_MENU, "Eyellipse Standard",
                    {"J941 Sep 2002", "J941 Jun 1997", "J941 Oct 1985"}, 0);
  // Choice 0 is the 95% eyellipse and choice 1 is both; the destroy handler turns 1 into
  // kEyeBothPercentiles.
  tessun::setChoice(items[kEyePercentile], MT_OPTION_MENU, "Eyellipse Percentile",
                    {"Tangent Cutoff Eyellipse 95%", "Tangent Cutoff Eyellipse 95% and 99%"}, 0);
  tessun::setBeginGroup(items[kEyeButtonRow], 3);
  ZR_SAEWIZ_set_bitmap_button(items[kEyeUpdate], "Update", "update_arrow_blue");
  ZR_SAEWIZ_set_bitmap_button(items[kEyeInformation], "Information", "information");
  ZR_SAEWIZ_set_bitmap_button(items[kEyeIllustration], "Illustration", "select_resulttype");
  tessun::setEndGroup(items[kEyeButtonRowEnd]);

  const int result = tessun::runStepDialog(this, items, kEyeItemCount, ZR_SAEWIZ_eye_step_construct_cb,
                                           ZR_SAEWIZ_eye_step_destroy_cb, this);
  // The dialog returns the pressed item, and each button is matched at the step's item offset.
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kEyeUpdate) {
    // Update writes the children at once, through the group's apply, without leaving the step.
    askGroup()->apply();
  } else if (result == offset + kEyeInformation) {
    ZR_VPACK_inquire_child_dialog(ZR_SAEWIZ_group_rule_name(askGroup()).c_str(), 1);
  } else if (result == offset + kEyeIllustration) {
    // The dialog built after the illustration shows the values the step held, not the defaults.
    eyeKeepValues = true;
    char bitmap[] = "illu_eye_sae1.bmp";
    ZR_UTIL_show_illustration(bitmap);
  }
  return result;
}

// The step is marked visited and valid before the children are written. Only the standard and
// percentile are set in the eye data; every other field stays zero.
void ZR_SAEWIZ_eye_group::apply() {
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_eye_step* step = eyeStepOf(this);
  step->setStatus(true);
  step->setResult(true);
  ZR_vpack_eye_head_data_s data = {};
  step->askEyeStandard(&data.standard);
  step->askEyePercent(&data.eye_percentile);
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  // The eyellipse child is written first and the EEC vision points after it.
  ZR_VPACK_create_eyellipse(name.c_str(), &data, true);
  ZR_VPACK_create_eec_points(name.c_str(), true);
}

// The icon is updated on every call, even when the group is unavailable. The group is available
// only with a steering wheel child and a default seat in the first row's first place.
bool ZR_SAEWIZ_eye_group::isAvailable() {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const bool wheel = ZR_SAEWIZ_has_child(ZR_SAEWIZ_group_rule_name(this).c_str(), ZR_SAEWIZ_STEERING_CLASS);
  ZR_SAEWIZ_update_eye_icon(this);
  return wheel && record.occupant.occupant_row == 0 && record.occupant.row_position == 0;
}

// Tags in the same order as eyeChildAt: EEC, then eyellipse.
void ZR_SAEWIZ_eye_group::askChildObjects(int* count, tag_t** objects) {
  tag_t eec = NULL_TAG, eye = NULL_TAG;
  markers(this, &eec, &eye);
  *count = 2;
  *objects = static_cast<tag_t*>(SM_alloc(2 * sizeof(tag_t)));
  (*objects)[0] = eec;
  (*objects)[1] = eye;
}

unsigned int ZR_SAEWIZ_eye_group::askNumChildNodes() { return ZR_SAEWIZ_num_child_nodes(this); }

char* ZR_SAEWIZ_eye_group::askChildNodeNameOfTag(tag_t child) {
  tag_t eec = NULL_TAG, eye = NULL_TAG;
  markers(this, &eec, &eye);
  // The markers are made before the null check, so even a null query creates any missing
  // expression.
  if (child == NULL_TAG) return nullptr;
  if (child == eec) return ZR_SAEWIZ_node_text("EEC Vision Points");
  if (child == eye) return ZR_SAEWIZ_node_text("Eyellipse");
  return nullptr;
}

char* ZR_SAEWIZ_eye_group::askChildNodeIconOfTag(tag_t child) {
  tag_t eec = NULL_TAG, eye = NULL_TAG;
  markers(this, &eec, &eye);
  if (child == NULL_TAG || (child != eec && child != eye)) return nullptr;
  // A tag that is neither marker gets no icon. Otherwise the icon follows whether a child of the
  // matching role exists.
  const int role = child == eec ? ZR_SAEWIZ_ROLE_EEC_POINTS : ZR_SAEWIZ_ROLE_EYELLIPSE;
  const bool exists = !ZR_SAEWIZ_ask_role_child(ZR_SAEWIZ_group_rule_name(this).c_str(), role).empty();
  return ZR_SAEWIZ_node_text(ZR_SAEWIZ_feature_icon(eyeStepOf(this), exists));
}

char* ZR_SAEWIZ_eye_group::askChildNodeName(unsigned int index) {
  return askChildNodeNameOfTag(eyeChildAt(this, index));
}

const char* ZR_SAEWIZ_eye_group::askChildNodeIcon(unsigned int index) {
  return askChildNodeIconOfTag(eyeChildAt(this, index));
}

// One action for the group node and one for each leaf.
int ZR_SAEWIZ_eye_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_eye_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }
int ZR_SAEWIZ_eye_group::askNumLeafMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_eye_group::askLeafMb3Actions(unsigned int child) {
  return ZR_SAEWIZ_child_actions(askGroupNumber(), static_cast<int>(child));
}

}  // namespace Corvane

void ZR_SAEWIZ_update_eye_icon(Corvane::ZR_SAEWIZ_eye_group* group) {
  const std::string name = ZR_SAEWIZ_group_rule_name(group);
  // The group counts as created when either the eyellipse or the EEC points child exists.
  const bool exists = !ZR_SAEWIZ_ask_role_child(name.c_str(), ZR_SAEWIZ_ROLE_EYELLIPSE).empty() ||
                      !ZR_SAEWIZ_ask_role_child(name.c_str(), ZR_SAEWIZ_ROLE_EEC_POINTS).empty();
  group->setIcon(ZR_SAEWIZ_feature_icon(eyeStepOf(group), exists));
}

void ZR_SAEWIZ_eye_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_eye_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string name = ZR_SAEWIZ_group_rule_name(step->askGroup());
  const bool status = step->askStatus();
  const bool firstEdit = step->askFirstEdit();
  const std::string child = ZR_SAEWIZ_ask_role_child(name.c_str(), ZR_SAEWIZ_ROLE_EYELLIPSE);

  int standard = record.eye_head.standard;
  int percent = record.eye_head.eye_percentile;
  // The step's own values are shown when it was visited outside a first edit, or after
  // Illustration. On the first display of an edit they come from the eyellipse child when there is
  // one. Otherwise the defaults are shown.
  if ((status && !firstEdit) || eyeKeepValues) {
    step->askEyeStandard(&standard);
    step->askEyePercent(&percent);
  } else if (status && firstEdit && !child.empty()) {
    // The first display of an edit shows what the eyellipse holds.
    standard = zrvpack::readInteger(child, "Standard", standard);
    percent = zrvpack::readInteger(child, "Population_Percentile", percent);
  }
  tessun::selectChoice(*mtAskItem(dialog, kEyeStandard), standard);
  // Only percentile kEyeBothPercentiles selects choice 1; any other value, such as 0, selects
  // choice 0.
  tessun::selectChoice(*mtAskItem(dialog, kEyePercentile), percent == kEyeBothPercentiles ? 1 : 0);
  // Information is disabled while the occupant has no eyellipse child to inquire about.
  if (child.empty()) mtChangeItemSensitivity(dialog, kEyeInformation, false);
  // The flag lasts for one display only.
  eyeKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Create eye position features");
}

void ZR_SAEWIZ_eye_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_eye_step*>(client);
  step->setEyeStandard(mtAskItem(data->dialog, kEyeStandard)->ivalue);
  // Choice 1 is stored as kEyeBothPercentiles and choice 0 as 0, which the construct handler maps
  // back to the same choice.
  step->setEyePercent(mtAskItem(data->dialog, kEyePercentile)->ivalue == 1 ? kEyeBothPercentiles : 0);
  // Closing the dialog marks the group ready for apply, so a later apply writes the values just
  // stored.
  step->askGroup()->setReadyForApply(true);
}
