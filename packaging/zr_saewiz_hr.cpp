// The occupant packaging wizard's "Hand Reach Envelope" step: its dialog
// with the three envelopes and the values the hand reach child computed,
// and the group's write or delete of the child.
#include "packaging/zr_saewiz_hr.h"

#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "host/rules.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_HR_OPTION_COUNT;
using Corvane::ZR_SAEWIZ_hr_group;
using Corvane::ZR_SAEWIZ_hr_step;

// Item indices of the step dialog, in the order uiMain fills them. The callbacks add
// WIZ_get_item_offset to these to reach the toggles and value labels, so reordering them here must
// be matched in uiMain.
enum {
  kReachIntro = 0,
  kReachSeparator,
  kThreeFinger,
  kExtendedFinger,
  kFullHand,
  kReachValuesBegin,
  kFactorLabel,
  kFactorValue,
  kTableLabel,
  kTableValue,
  kReachValuesEnd,
  kReachButtonRow,
  kReachUpdate,
  kReachIllustration,
  kReachButtonRowEnd,
  kReachItemCount
};

// Maps each envelope index, in HROptions order, to its toggle item. uiMain, the construct callback
// and the destroy callback all go through this table, which keeps toggle i bound to option i.
constexpr int kToggles[ZR_SAEWIZ_HR_OPTION_COUNT] = {kThreeFinger, kExtendedFinger, kFullHand};

// Set by "Illustration": the next display shows the step's own options.
bool reachKeepValues = false;
// The reset hook's lambda puts the flag back to false.
const tessun::LibraryStateReset reachReset([] { reachKeepValues = false; });

// Casts the group's first step to a hand reach step, since the group's step is taken from index 0.
ZR_SAEWIZ_hr_step* reachStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_hr_step*>(group->getStepAtIndex(0));
}

// Builds a rule parameter path. For example, child "hr1" with parameter "G" gives "root:hr1:G:".
std::string reachChildPath(const std::string& child, const char* parameter) {
  return "root:" + child + ":" + parameter + ":";
}

}  // namespace

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_hr_group, 0x4b, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_hr_step, 0x5a, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_hr_step::askHROption(bool options[ZR_SAEWIZ_HR_OPTION_COUNT]) {
  // Reads each of the three logical elements of HROptions, one per envelope.
  for (int i = 0; i < ZR_SAEWIZ_HR_OPTION_COUNT; ++i) options[i] = OM_ask_logical_elem(this, HROptionsAttId, i);
}

void ZR_SAEWIZ_hr_step::setHROption(const bool options[ZR_SAEWIZ_HR_OPTION_COUNT]) {
  for (int i = 0; i < ZR_SAEWIZ_HR_OPTION_COUNT; ++i) OM_set_logical_elem(this, HROptionsAttId, i, options[i]);
}

// Starts the toggles off and the factor and table labels empty. The construct callback fills in
// their real values once the dialog exists.
int ZR_SAEWIZ_hr_step::uiMain() {
  MT_item_s items[kReachItemCount];
  drawIntroArea(items, kReachIntro);
  tessun::setSeparator(items[kReachSeparator]);
  const char* const toggles[ZR_SAEWIZ_HR_OPTION_COUNT] = {
      "Three-finger Grasping Reach", "Extended-finger Operated Contol", "Full Hand Grasped Controls"};
  for (int i = 0; i < ZR_SAEWIZ_HR_OPTION_COUNT; ++i) tessun::setToggle(items[kToggles[i]], toggles[i], false);
  tessun::setBeginGroup(items[kReachValuesBegin], 2);
  tessun::setLabel(items[kFactorLabel], "General Package Factor (G)");
  tessun::setLabel(items[kFactorValue], "");
  tessun::setLabel(items[kTableLabel], "Applied Hand Reach Table(SAE J287)");
  tessun::setLabel(items[kTableValue], "");
  tessun::setEndGroup(items[kReachValuesEnd]);
  ZR_SAEWIZ_set_update_row(&items[kReachButtonRow]);

  const int result = tessun::runStepDialog(this, items, kReachItemCount, ZR_SAEWIZ_hr_step_construct_cb,
                                           ZR_SAEWIZ_hr_step_destroy_cb, this);
  // The update row button sets the flag so the next display shows the step's stored options rather
  // than the defaults or the child's. It then shows the illustration, and the dialog result is
  // still returned to the loop.
  if (ZR_SAEWIZ_update_row_pressed(this, result, kReachButtonRow)) {
    reachKeepValues = true;
    char bitmap[] = "vpack_hand_reach_illustration.bmp";
    ZR_UTIL_show_illustration(bitmap);
  }
  return result;
}

// The base apply runs first, and the step is then marked visited and valid whatever it writes. For
// example, options {false, true, false} create the child with the extended-finger envelope only,
// while all three false delete the child.
void ZR_SAEWIZ_hr_group::apply() {
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_hr_step* step = reachStepOf(this);
  step->setStatus(true);
  step->setResult(true);
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  bool options[ZR_SAEWIZ_HR_OPTION_COUNT];
  step->askHROption(options);
  if (options[0] || options[1] || options[2])
    ZR_VPACK_create_hand_reach(name.c_str(), options[0], options[1], options[2], true);
  else
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_HAND_REACH_CLASS, true);
}

// Updates the icon on each availability query, even when the group is unavailable because the
// occupant has no steering wheel.
bool ZR_SAEWIZ_hr_group::isAvailable() {
  const bool wheel = ZR_SAEWIZ_has_child(ZR_SAEWIZ_group_rule_name(this).c_str(), ZR_SAEWIZ_STEERING_CLASS);
  ZR_SAEWIZ_update_hr_icon(this);
  return wheel;
}

int ZR_SAEWIZ_hr_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_hr_group::askMb3Actions() { return ZR_SAEWIZ_group_actions(askGroupNumber()); }

}  // namespace Corvane

void ZR_SAEWIZ_update_hr_icon(Corvane::ZR_SAEWIZ_hr_group* group) {
  ZR_SAEWIZ_update_child_icon(group, reachStepOf(group), ZR_SAEWIZ_group_rule_name(group).c_str(),
                              ZR_SAEWIZ_HAND_REACH_CLASS);
}

// Chooses the options shown in one of four cases. A visited step past its first edit, or the keep
// flag, uses the step's own options. An unvisited step uses the defaults record. A first edit with
// a child uses the child's Envelope_Type list. A first edit with no child leaves all three false.
void ZR_SAEWIZ_hr_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_hr_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const bool status = step->askStatus();
  const bool firstEdit = step->askFirstEdit();
  const std::string child =
      ZR_SAEWIZ_first_child(ZR_SAEWIZ_group_rule_name(step->askGroup()).c_str(), ZR_SAEWIZ_HAND_REACH_CLASS);
  double factor = 0.0;
  std::string table;
  if (!child.empty()) {
    // With no child, factor stays 0.0 and table stays empty.
    tessun::ruleParameterFound(ZR_RL_ask_number(reachChildPath(child, "G").c_str(), &factor));
    char* text = nullptr;
    tessun::ruleParameterFound(ZR_RL_ask_string(reachChildPath(child, "table_name").c_str(), &text));
    tessun::HostString held(text);
    table = text ? text : "";
  }

  bool options[ZR_SAEWIZ_HR_OPTION_COUNT] = {false, false, false};
  if ((status && !firstEdit) || reachKeepValues) {
    step->askHROption(options);
  } else if (!status) {
    for (int i = 0; i < ZR_SAEWIZ_HR_OPTION_COUNT; ++i) options[i] = record.hand_reach[i];
  } else if (!child.empty()) {
    // The first display of an edit shows the envelopes the child has.
    int count = 0;
    bool* stored = nullptr;
    const bool read =
        tessun::ruleParameterFound(ZR_RL_ask_boolean_list(reachChildPath(child, "Envelope_Type").c_str(), &count, &stored));
    tessun::HostArray<bool> held(stored);
    // Copies no more than the shorter of three and count. Entries the stored list lacks stay
    // false, and a failed read leaves every option false.
    for (int i = 0; read && stored && i < ZR_SAEWIZ_HR_OPTION_COUNT && i < count; ++i) options[i] = stored[i];
  }
  const int offset = WIZ_get_item_offset(step);
  for (int i = 0; i < ZR_SAEWIZ_HR_OPTION_COUNT; ++i) mtAskItem(dialog, offset + kToggles[i])->ivalue = options[i];
  char factorText[64];
  // Shows six decimals, so a factor of 1.25 appears as "1.250000".
  std::snprintf(factorText, sizeof factorText, "%.6f", factor);
  mtChangeItemLabel(dialog, offset + kFactorValue, factorText);
  mtChangeItemLabel(dialog, offset + kTableValue, table.c_str());
  // The flag is used up by this display, so later displays go back to the usual choice of options.
  reachKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Create hand reach vision zones");
}

// Reads each toggle back, treating any nonzero ivalue as true, and stores the result in HROptions.
// It then marks the group ready for apply, so that Next or Finish writes the change.
void ZR_SAEWIZ_hr_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_hr_step*>(client);
  const int offset = WIZ_get_item_offset(step);
  bool options[ZR_SAEWIZ_HR_OPTION_COUNT];
  for (int i = 0; i < ZR_SAEWIZ_HR_OPTION_COUNT; ++i)
    options[i] = mtAskItem(data->dialog, offset + kToggles[i])->ivalue != 0;
  step->setHROption(options);
  step->askGroup()->setReadyForApply(true);
}
