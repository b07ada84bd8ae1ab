// The occupant packaging wizard's "Seat Dimension" step dialog with its
// check, and the group's write of the occupant's D-point to floor distance
// and seat dimension child, or the child's delete.
#include "packaging/zr_saewiz_seat_dim.h"

#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/ui.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_seat_dim_group;
using Corvane::ZR_SAEWIZ_seat_dim_step;

// The eight seat values; kSeatValue and the dialog fields are sized by this.
constexpr int kSeatDimValues = ZR_SAEWIZ_SEAT_DIM_COUNT;

// The eight fields take items kFirstField (3) through kLastField (10). The button items follow
// from 11, which gives the 17 items the static_assert checks.
enum {
  kSeatDimIntro = 0,
  kSeatDimSeparator,
  kSeatDimOption,
  kFirstField,
  kLastField = kFirstField + kSeatDimValues - 1,
  kSeatDimButtonFrame,
  kSeatDimButtonRow,
  kSeatDimUpdate,
  kSeatDimIllustration,
  kSeatDimButtonRowEnd,
  kSeatDimButtonFrameEnd,
  kSeatDimItemCount
};
static_assert(kSeatDimItemCount == 17, "the dialog has 17 items");

// Each value by index: its field label, its name in the check's message,
// its parameter (of the seat dimension child, and for H56 of the occupant)
// and the member of the seat record that holds it. The field of the
// cushion width is labelled as the width it holds: a label naming a height
// would have the user type the wrong dimension there.
struct SeatValue {
  const char* label;
  const char* name;
  const char* parameter;
  // A member pointer lets one loop read or write each value of the seat record by index.
  double ZR_vpack_seat_dim_data_s::*member;
};
// The order must follow ZR_SAEWIZ_seat_dim_value. Index 7, H56, is the occupant's
// dis_dpoint_floor.
const SeatValue kSeatValue[kSeatDimValues] = {
    {"Cushion Depth(SL9)", "Cushion Depth(SL9)", "cushion_depth", &ZR_vpack_seat_dim_data_s::cushion_depth},
    {"Effective Cushion Depth(SL10)", "Effective Cushion Depth(SL10)", "effective_cushion_depth",
     &ZR_vpack_seat_dim_data_s::effective_cushion_depth},
    {"Seat Back Thickness(SL14)", "Seat Back Thickness(SL14)", "seatback_thickness",
     &ZR_vpack_seat_dim_data_s::seatback_thickness},
    {"Seat Back Height(SH77)", "Seat Back Height(SH77)", "seatback_height",
     &ZR_vpack_seat_dim_data_s::seatback_height},
    {"Cushion Width(SW16)", "Cushion Width (SW16)", "cushion_width", &ZR_vpack_seat_dim_data_s::cushion_width},
    {"Cushion Height at front of seat", "Cushion Height at Front of Seat", "cushion_height",
     &ZR_vpack_seat_dim_data_s::cushion_height},
    {"Cushion Deflection(SH32)", "Cushion Deflection(SH32)", "cushion_deflection",
     &ZR_vpack_seat_dim_data_s::cushion_deflection},
    {"D-point to Floor(H56)", "Distance from D-point to floor(H56)", "dis_dpoint_floor",
     &ZR_vpack_seat_dim_data_s::dis_dpoint_floor},
};

// Set by "Illustration": the next display shows the step's own values.
bool seatDimKeepValues = false;
// Each reset of the library state clears the keep-values flag.
const tessun::LibraryStateReset seatDimReset([] { seatDimKeepValues = false; });

ZR_SAEWIZ_seat_dim_step* seatDimStepOf(Corvane::WIZARD_step_group* group) {
  // Step 0 is this group's only step.
  return static_cast<ZR_SAEWIZ_seat_dim_step*>(group->getStepAtIndex(0));
}

void setFieldsSensitive(MT_dialog_p dialog) {
  const bool on = mtAskItem(dialog, kSeatDimOption)->ivalue != 0;
  // The eight fields are enabled or disabled together with the check box.
  for (int item = kFirstField; item <= kLastField; ++item) mtChangeItemSensitivity(dialog, item, on);
}

// The eight values of the step, in index order, with the box.
ZR_vpack_seat_dim_data_s seatDimStepValues(ZR_SAEWIZ_seat_dim_step* step) {
  // The record starts zeroed. Each value is parsed from the step's text straight into its member,
  // and the text buffer is dropped.
  ZR_vpack_seat_dim_data_s data = {};
  step->askSeatDimOption(&data.seat_dim_option);
  for (int i = 0; i < kSeatDimValues; ++i) {
    char text[ZR_SAEWIZ_TEXT_SIZE];
    step->askSeatDimValueStr(i, text, &(data.*kSeatValue[i].member));
  }
  return data;
}

}  // namespace

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_seat_dim_group, 0x4d, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_seat_dim_step, 0x58, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_seat_dim_step::askSeatDimValueStr(int index, char* text, double* value) {
  // The unsigned cast also rejects negative indices: -1 becomes a huge value, which is at least 8.
  if (static_cast<unsigned int>(index) >= static_cast<unsigned int>(kSeatDimValues)) return;
  ZR_SAEWIZ_copy_text(OM_ask_string_elem(this, SeatDimValueAttId, index), text);
  *value = tessun::typedValue(text);
}

void ZR_SAEWIZ_seat_dim_step::setSeatDimValueStr(int index, const char* text) {
  if (static_cast<unsigned int>(index) >= static_cast<unsigned int>(kSeatDimValues)) return;
  OM_set_string_elem(this, SeatDimValueAttId, index, text);
}

bool ZR_SAEWIZ_seat_dim_step::CheckInput() {
  // All eight values are checked, box on or off, and the check stops at the first negative one.
  for (int i = 0; i < kSeatDimValues; ++i) {
    char text[ZR_SAEWIZ_TEXT_SIZE];
    double value = 0.0;
    askSeatDimValueStr(i, text, &value);
    if (!ZR_SAEWIZ_check_not_negative(kSeatValue[i].name, value)) return false;
  }
  return true;
}

int ZR_SAEWIZ_seat_dim_step::uiMain() {
  MT_item_s items[kSeatDimItemCount];
  drawIntroArea(items, kSeatDimIntro);
  tessun::setSeparator(items[kSeatDimSeparator]);
  tessun::setToggle(items[kSeatDimOption], "Create Criteria Geometry for Basic Seat Dimensions", false);
  items[kSeatDimOption].valueChanged = ZR_SAEWIZ_seat_dim_option_cb;
  items[kSeatDimOption].valueClient = this;
  for (int i = 0; i < kSeatDimValues; ++i) tessun::setTextField(items[kFirstField + i], kSeatValue[i].label, "0.000000");
  tessun::setBeginGroup(items[kSeatDimButtonFrame], 1);
  ZR_SAEWIZ_set_update_row(&items[kSeatDimButtonRow]);
  tessun::setEndGroup(items[kSeatDimButtonFrameEnd]);

  const int result = tessun::runStepDialog(this, items, kSeatDimItemCount, ZR_SAEWIZ_seat_dim_step_construct_cb,
                                           ZR_SAEWIZ_seat_dim_step_destroy_cb, this);
  // When ZR_SAEWIZ_update_row_pressed returns true, the keep flag is set before the illustration.
  // The next construct then shows the step's values.
  if (ZR_SAEWIZ_update_row_pressed(this, result, kSeatDimButtonRow)) {
    seatDimKeepValues = true;
    char bitmap[] = "vpack_seat_dimension_illustration.bmp";
    ZR_UTIL_show_illustration(bitmap);
  }
  return result;
}

void ZR_SAEWIZ_seat_dim_group::apply() {
  // The base apply runs before the check; nothing is written unless ZR_SAEWIZ_input_checked
  // passes.
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_seat_dim_step* step = seatDimStepOf(this);
  if (!ZR_SAEWIZ_input_checked(step)) return;
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  const ZR_vpack_seat_dim_data_s data = seatDimStepValues(step);
  // Box on writes H56 into the occupant and then creates the child from all eight values. Box off
  // deletes the child and leaves the occupant's H56 as it is.
  if (data.seat_dim_option) {
    ZR_VPACK_update_dpoint_floor(name.c_str(), data.dis_dpoint_floor);
    ZR_VPACK_create_seat_dimension(name.c_str(), &data, true);
  } else {
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_SEAT_DIM_CLASS, true);
  }
}

int ZR_SAEWIZ_seat_dim_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_seat_dim_group::askMb3Actions() {
  return ZR_SAEWIZ_group_actions(askGroupNumber());
}

bool ZR_SAEWIZ_seat_dim_group::isAvailable() {
  // Availability is read before the icon update, and the icon is updated either way.
  const bool available = ZR_SAEWIZ_occupant_exists(ZR_SAEWIZ_group_rule_name(this).c_str());
  ZR_SAEWIZ_update_seat_dim_icon(this);
  return available;
}

}  // namespace Corvane

void ZR_SAEWIZ_update_seat_dim_icon(ZR_SAEWIZ_seat_dim_group* group) {
  ZR_SAEWIZ_update_child_icon(group, seatDimStepOf(group), ZR_SAEWIZ_group_rule_name(group).c_str(),
                              ZR_SAEWIZ_SEAT_DIM_CLASS);
}

void ZR_SAEWIZ_seat_dim_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_seat_dim_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string name = ZR_SAEWIZ_group_rule_name(step->askGroup());
  const bool status = step->askStatus();
  const bool firstEdit = step->askFirstEdit();
  // H56 is the occupant's, not the record's.
  const double h56 = ZR_SAEWIZ_read_number(name, "dis_dpoint_floor", 0.0);
  const std::string child = ZR_SAEWIZ_first_child(name.c_str(), ZR_SAEWIZ_SEAT_DIM_CLASS);

  // The starting point, kept when the step was never applied: the defaults record with the
  // occupant's H56 in place of the record's.
  ZR_vpack_seat_dim_data_s shown = record.seat_dim;
  shown.dis_dpoint_floor = h56;
  // Applied and not the first edit, or back from the illustration, shows the step's own values,
  // box included.
  if ((status && !firstEdit) || seatDimKeepValues) {
    shown = seatDimStepValues(step);
  } else if (status && firstEdit) {
    // The first display of an edit shows what the seat dimension child
    // holds; without one the box is off.
    shown.seat_dim_option = !child.empty();
    if (!child.empty())
      for (const SeatValue& v : kSeatValue) shown.*v.member = ZR_SAEWIZ_read_number(child, v.parameter, shown.*v.member);
  }

  mtAskItem(dialog, kSeatDimOption)->ivalue = shown.seat_dim_option ? 1 : 0;
  for (int i = 0; i < kSeatDimValues; ++i)
    mtAskItem(dialog, kFirstField + i)->text = tessun::formatValue(shown.*kSeatValue[i].member);
  // Sensitivity is set after the box value is placed, so the fields match it.
  setFieldsSensitive(dialog);
  // The keep flag covers only this one construct.
  seatDimKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Input dimension parameters for seat");
}

void ZR_SAEWIZ_seat_dim_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_seat_dim_step*>(client);
  MT_dialog_p dialog = data->dialog;
  step->setSeatDimOption(mtAskItem(dialog, kSeatDimOption)->ivalue != 0);
  // The fields are stored as typed; they are parsed only when read back through
  // askSeatDimValueStr.
  for (int i = 0; i < kSeatDimValues; ++i) step->setSeatDimValueStr(i, mtAskItem(dialog, kFirstField + i)->text.c_str());
  step->askGroup()->setReadyForApply(true);
}

void ZR_SAEWIZ_seat_dim_option_cb(MT_dialog_p dialog, int, void*) { setFieldsSensitive(dialog); }
