// The occupant packaging wizard's "Rear View Dimension" step: its dialog, the
// range checks of the eight dimensions, and the group's write or delete of
// the occupant's rear view child.
#include "packaging/zr_saewiz_rear_view.h"

#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_rear_view_step;

// Items of the dialog, from the step's first item.
enum {
  // Keeps the rear view and egress dimensions as text in the step and writes them into a rear view
  // child of the occupant. The Dimension table ties each of the eight values to its dialog item,
  // storage slot, message name, child parameter and record field, so display, save, check and
  // apply all loop over it. The construct callback picks values through rearShownValues, and the
  // destroy callback saves them to the step. The group's apply creates the child when the criteria
  // box is on and deletes it otherwise, and rearKeepValues carries the step's values across an
  // illustration.
  kRearIntro = 0,
  kRearSeparator,
  kCriteria,
  kW3,
  kW31,
  kW5,
  kH25,
  kArmrestBox,
  kArmrestHeight,
  kW117,
  kH11,
  kBrPlane,
  kRearFrame,
  kRearButtonRow,
  kRearUpdate,
  kRearIllustration,
  kRearButtonRowEnd,
  kRearFrameEnd,
  kRearItemCount
};

// The eight dimensions: where the step keeps each (ProfValue or IngValue
// and the index there), its field, its name in messages, the child's
// parameter and the record's field. The rear view values must be more than
// 0, the egress values 0 or more.
struct Dimension {
  // Chooses the store, ProfValue through ask2DValueStr when true and IngValue otherwise. It also
  // picks the check: more than 0 when true, 0 or more when false.
  bool prof;
  // Slot within that store; the accessors test it against the store's count.
  int index;
  int item;
  const char* label;
  const char* name;
  const char* parameter;
  // A pointer to member lets one loop read or write the same field in any rear view record.
  double ZR_vpack_rear_view_data_s::*field;
};

// The order sets the order of checks and thus which error appears first. W3 through armrest height
// are 2D slots 0 to 4, and the egress values are slots 0 to 2.
constexpr Dimension kDimensions[] = {
    {true, 0, kW3, "Shoulder Room(W3)", "Shoulder Room (W3)", "shoulder_room",
     &ZR_vpack_rear_view_data_s::shoulder_room},
    {true, 1, kW31, "Elbow Room(W31)", "Elbow Room (W31)", "elbow_room", &ZR_vpack_rear_view_data_s::elbow_room},
    {true, 2, kW5, "Hip Room(W5)", "Hip Room (W5)", "hip_room", &ZR_vpack_rear_view_data_s::hip_room},
    {true, 3, kH25, "Vehicle Belt Height(H25)", "Vehicle Belt Height (H25)", "belt_height",
     &ZR_vpack_rear_view_data_s::belt_height},
    {true, 4, kArmrestHeight, "Armrest Height", "Armrest Height", "height_armrest",
     &ZR_vpack_rear_view_data_s::height_armrest},
    {false, 0, kW117, "Body Width at SgRP L Plane (W117)", "Body Width (W117)", "body_width_sgrp",
     &ZR_vpack_rear_view_data_s::body_width_sgrp},
    {false, 1, kH11, "Entrance Height(H11)", "Entrance Height (H11)", "entrance_height",
     &ZR_vpack_rear_view_data_s::entrance_height},
    {false, 2, kBrPlane, "B/R Plane W at SgRP L on Rocker", "B/R Plane", "br_plane",
     &ZR_vpack_rear_view_data_s::br_plane},
};

// Set by "Illustration": the next display shows the step's own values.
bool rearKeepValues = false;
// Clears the flag on a library state reset, so it does not outlive the reset.
const tessun::LibraryStateReset rearReset([] { rearKeepValues = false; });

ZR_SAEWIZ_rear_view_step* rearStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_rear_view_step*>(group->getStepAtIndex(0));
}

// The stored value of a dimension.
double storedValue(ZR_SAEWIZ_rear_view_step* step, const Dimension& d) {
  char text[ZR_SAEWIZ_TEXT_SIZE];
  // Starts at 0 because the accessors return without writing it for an index outside their store.
  double value = 0.0;
  if (d.prof)
    step->ask2DValueStr(d.index, text, &value);
  else
    step->askIngValueStr(d.index, text, &value);
  return value;
}

// What the dialog shows.
struct RearShown {
  bool criteria = false;
  bool armrest = false;
  ZR_vpack_rear_view_data_s values{};
};

// The step's own values after an illustration or once the step has been
// entered in this run; on the first display of an edit the rear view
// child's (the box off and the defaults without one); the defaults
// otherwise.
RearShown rearShownValues(ZR_SAEWIZ_rear_view_step* step, const ZR_SAEWIZ_occupant_defaults_s& record,
                  const std::string& occupant) {
  tessun::HostStringArray children;
  zrvpack::check(ZR_SAEWIZ_ask_child_instance(occupant.c_str(), ZR_SAEWIZ_REAR_VIEW_CLASS, children.count(),
                                              children.strings()));
  // Only the first rear view child is used; with none, child is empty.
  const std::string child = children.size() > 0 ? children.data()[0] : "";
  const bool status = step->askStatus(), firstEdit = step->askFirstEdit();
  RearShown s;
  s.values = record.rear_view;
  s.criteria = record.rear_view.rear_view_option;
  s.armrest = record.rear_view.armrest_switch;
  // rearKeepValues forces the step's values even on an edit's first show, so what was typed before
  // the illustration comes back.
  if ((status && !firstEdit) || rearKeepValues) {
    step->askProfOption(&s.criteria);
    step->askArmSwitch(&s.armrest);
    for (const Dimension& d : kDimensions) s.values.*d.field = storedValue(step, d);
  } else if (status) {
    // On an edit's first show the box mirrors whether the child exists; without one the record's
    // defaults stay and the box is off.
    s.criteria = !child.empty();
    if (!child.empty()) {
      const std::string base = "root:" + child + ":";
      // Parameters are read as root:<child>:<name>:, so for a child C the hip room comes from
      // root:C:hip_room:.
      tessun::ruleParameterFound(ZR_RL_ask_boolean((base + "armrest_switch?:").c_str(), &s.armrest));
      for (const Dimension& d : kDimensions)
        tessun::ruleParameterFound(ZR_RL_ask_number((base + d.parameter + ":").c_str(), &(s.values.*d.field)));
    }
  }
  return s;
}

}  // namespace

void ZR_SAEWIZ_rear_view_sensitivity_cb(MT_dialog_p dialog, int, void*) {
  const bool criteria = mtAskItem(dialog, kCriteria)->ivalue != 0;
  // This covers every item from W3 to the B/R plane, including the armrest box and height. When
  // the criteria box is on, the armrest height then follows its own box instead.
  for (int i = kW3; i <= kBrPlane; ++i) mtChangeItemSensitivity(dialog, i, criteria);
  if (criteria) mtChangeItemSensitivity(dialog, kArmrestHeight, mtAskItem(dialog, kArmrestBox)->ivalue != 0);
}

void ZR_SAEWIZ_rear_view_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_rear_view_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const RearShown s = rearShownValues(step, record, ZR_SAEWIZ_group_rule_name(step->askGroup()));
  mtAskItem(dialog, kCriteria)->ivalue = s.criteria ? 1 : 0;
  mtAskItem(dialog, kArmrestBox)->ivalue = s.armrest ? 1 : 0;
  for (const Dimension& d : kDimensions) mtAskItem(dialog, d.item)->text = tessun::formatValue(s.values.*d.field);
  // Applies the sensitivity rule to the values just set, before the user changes anything.
  ZR_SAEWIZ_rear_view_sensitivity_cb(dialog);
  // The flag is one-shot: rearShownValues used it above, and it is cleared for later displays.
  rearKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Input dimension parameters of rear view and egress");
}

void ZR_SAEWIZ_rear_view_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_rear_view_step*>(client);
  MT_dialog_p dialog = data->dialog;
  // Saves whatever the fields hold, unchecked; CheckInput later reads these stored strings.
  step->setProfOption(mtAskItem(dialog, kCriteria)->ivalue != 0);
  step->setArmSwitch(mtAskItem(dialog, kArmrestBox)->ivalue != 0);
  for (const Dimension& d : kDimensions) {
    const char* text = mtAskItem(dialog, d.item)->text.c_str();
    if (d.prof)
      step->set2DValueStr(d.index, text);
    else
      step->setIngValueStr(d.index, text);
  }
  step->askGroup()->setReadyForApply(true);
}

namespace Corvane {

// Rear View Dimension group.
ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_rear_view_group, 0x48, ZR_SAEWIZ_SCHEMA)

int ZR_SAEWIZ_rear_view_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_rear_view_group::askMb3Actions() {
  return ZR_SAEWIZ_group_actions(askGroupNumber());
}

bool ZR_SAEWIZ_rear_view_group::isAvailable() {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const bool exists = ZR_SAEWIZ_occupant_exists(ZR_SAEWIZ_group_rule_name(this).c_str());
  ZR_SAEWIZ_update_rear_view_icon(this);
  const int position = record.occupant.row_position;
  // Row 0 allows positions 0 and 1, and other rows allow only 0. For example, row 1 position 1 is
  // unavailable even when the occupant exists.
  const bool outboard = record.occupant.occupant_row == 0 ? position == 0 || position == 1 : position == 0;
  return exists && outboard;
}

void ZR_SAEWIZ_rear_view_group::apply() {
  // The base apply runs first, and the child is written only when ZR_SAEWIZ_input_checked accepts
  // the step.
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_rear_view_step* step = rearStepOf(this);
  if (!ZR_SAEWIZ_input_checked(step)) return;
  const std::string occupant = ZR_SAEWIZ_group_rule_name(this);
  ZR_vpack_rear_view_data_s data{};
  step->askProfOption(&data.rear_view_option);
  step->askArmSwitch(&data.armrest_switch);
  for (const Dimension& d : kDimensions) data.*d.field = storedValue(step, d);
  // Applying with the criteria box off removes any existing rear view child.
  if (data.rear_view_option)
    ZR_VPACK_create_rear_view(occupant.c_str(), &data, true);
  else
    ZR_VPACK_delete_child_instance(occupant.c_str(), ZR_SAEWIZ_REAR_VIEW_CLASS, true);
}

// Rear View Dimension step.
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_rear_view_step, 0x5b, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_rear_view_step::ask2DValueStr(int index, char* text, double* value) {
  // Casting to unsigned makes a negative index fail the same test as a too large one, since -1
  // becomes the largest value; text and value are then left untouched.
  if (static_cast<unsigned int>(index) >= ZR_SAEWIZ_REAR_VIEW_PROF_COUNT) return;
  ZR_SAEWIZ_copy_text(OM_ask_string_elem(this, ProfValueAttId, index), text);
  *value = tessun::typedValue(text);
}

void ZR_SAEWIZ_rear_view_step::set2DValueStr(int index, const char* text) {
  if (static_cast<unsigned int>(index) < ZR_SAEWIZ_REAR_VIEW_PROF_COUNT)
    OM_set_string_elem(this, ProfValueAttId, index, text);
}

void ZR_SAEWIZ_rear_view_step::askIngValueStr(int index, char* text, double* value) {
  if (static_cast<unsigned int>(index) >= ZR_SAEWIZ_REAR_VIEW_ING_COUNT) return;
  ZR_SAEWIZ_copy_text(OM_ask_string_elem(this, IngValueAttId, index), text);
  *value = tessun::typedValue(text);
}

void ZR_SAEWIZ_rear_view_step::setIngValueStr(int index, const char* text) {
  if (static_cast<unsigned int>(index) < ZR_SAEWIZ_REAR_VIEW_ING_COUNT)
    OM_set_string_elem(this, IngValueAttId, index, text);
}

// Stops at the first failing value. For example, hip room 0 gives "Hip Room (W5) must be more than
// 0.0.", while an entrance height of 0 passes.
bool ZR_SAEWIZ_rear_view_step::CheckInput() {
  // The rear view values first, then the egress values, each in order.
  for (const Dimension& d : kDimensions) {
    const double value = storedValue(this, d);
    if (d.prof ? value > 0.0 : value >= 0.0) continue;
    const std::string rule =
        std::string(d.name) + (d.prof ? " must be more than 0.0." : " must be more than or equal to 0.0.");
    tessun::showRangeError(std::string(d.name) + ":", {rule});
    return false;
  }
  return true;
}

int ZR_SAEWIZ_rear_view_step::uiMain() {
  MT_item_s items[kRearItemCount];
  drawIntroArea(items, kRearIntro);
  tessun::setSeparator(items[kRearSeparator]);
  tessun::setToggle(items[kCriteria], "Display Criteria Geometry", false);
  tessun::setToggle(items[kArmrestBox], "", false);
  for (int i : {kCriteria, kArmrestBox}) items[i].valueChanged = ZR_SAEWIZ_rear_view_sensitivity_cb;
  for (const Dimension& d : kDimensions) tessun::setTextField(items[d.item], d.label, "0.000000");
  // Every value change from the criteria box to the armrest box runs the
  // sensitivity rule again.
  for (int i = kW3; i <= kH25; ++i) items[i].valueChanged = ZR_SAEWIZ_rear_view_sensitivity_cb;
  tessun::setBeginGroup(items[kRearFrame], 1);
  // The update row helper fills the items from the row through its end; uiMain only marks the
  // surrounding frame.
  ZR_SAEWIZ_set_update_row(&items[kRearButtonRow]);
  tessun::setEndGroup(items[kRearFrameEnd]);

  const int result = tessun::runStepDialog(this, items, kRearItemCount, ZR_SAEWIZ_rear_view_step_construct_cb,
                                           ZR_SAEWIZ_rear_view_step_destroy_cb, this);
  // A press of the row's button shows the illustration. Setting the flag first makes the next
  // display keep the step's values rather than reload the child's.
  if (ZR_SAEWIZ_update_row_pressed(this, result, kRearButtonRow)) {
    rearKeepValues = true;
    char bitmap[] = "vpack_rear_view_illustration.bmp";
    ZR_UTIL_show_illustration(bitmap);
  }
  return result;
}

}  // namespace Corvane

// Passes the group's first step, the occupant rule name and the rear view class to the shared
// child icon update.
void ZR_SAEWIZ_update_rear_view_icon(Corvane::ZR_SAEWIZ_rear_view_group* group) {
  ZR_SAEWIZ_update_child_icon(group, rearStepOf(group), ZR_SAEWIZ_group_rule_name(group).c_str(),
                              ZR_SAEWIZ_REAR_VIEW_CLASS);
}
