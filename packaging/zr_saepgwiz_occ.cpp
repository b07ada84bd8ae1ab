// The vehicle packaging wizard's "Occupant List" group with the chosen seat
// and occupant, and its step: for now the step offers the hand-off of the
// first row's leftmost seat (Create) and of its first occupant (Edit); the
// seat grid comes later.
#include "packaging/zr_saepgwiz_occ.h"

#include <cstdio>
#include <string>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_classes.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

ZR_SAEPGWIZ_DEFINE_GROUP(ZR_SAEPGWIZ_occ_group)

OM::AttributeId ZR_SAEPGWIZ_occ_group::OccInstAttId;
OM::AttributeId ZR_SAEPGWIZ_occ_group::RowAttId;
OM::AttributeId ZR_SAEPGWIZ_occ_group::PosAttId;
OM::AttributeId ZR_SAEPGWIZ_occ_group::IsEditOccAttId;

void ZR_SAEPGWIZ_occ_group::registerClass() {
  using G = ZR_SAEPGWIZ_occ_group;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int text = tessun::kAttFlagsString, value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&OccInstAttId, "OccInst", ZR_SAEPGWIZ_ATT_OCC_INST, OM::kString, text, ZR_MEMBER_OFFSET(G, OccInst), 0,
       nullptr},
      {&RowAttId, "Row", ZR_SAEPGWIZ_ATT_ROW, OM::kInteger, value, ZR_MEMBER_OFFSET(G, Row), 0, nullptr},
      {&PosAttId, "Pos", ZR_SAEPGWIZ_ATT_POS, OM::kInteger, value, ZR_MEMBER_OFFSET(G, Pos), 0, nullptr},
      {&IsEditOccAttId, "IsEditOcc", ZR_SAEPGWIZ_ATT_IS_EDIT_OCC, OM::kLogical, value,
       ZR_MEMBER_OFFSET(G, IsEditOcc), 0, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_SAEPGWIZ_occ_group", &ZR_SAEPGWIZ_occ_groupClassId, 0x16,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_step_group", ZR_SAEPGWIZ_SCHEMA, true,
                                 CreateZR_SAEPGWIZ_occ_groupCallback, SizeOfZR_SAEPGWIZ_occ_groupCallback};
  registrant = tessun::registerClass(cls, rows, 4, table, filled);
}

void ZR_SAEPGWIZ_occ_group::askRowPos(int* row, int* position) {
  *row = OM_ask_int(this, RowAttId);
  *position = OM_ask_int(this, PosAttId);
}
void ZR_SAEPGWIZ_occ_group::setRowPos(int row, int position) {
  OM_set_int(this, RowAttId, row);
  OM_set_int(this, PosAttId, position);
}
bool ZR_SAEPGWIZ_occ_group::askIsEditOcc() { return OM_ask_logical(this, IsEditOccAttId); }
void ZR_SAEPGWIZ_occ_group::setIsEditOcc(bool edit) { OM_set_logical(this, IsEditOccAttId, edit); }
void ZR_SAEPGWIZ_occ_group::askOccInst(char* name) {
  std::snprintf(name, ZR_SAEPGWIZ_TEXT_SIZE, "%s", OM_ask_string(this, OccInstAttId));
}
void ZR_SAEPGWIZ_occ_group::setOccInst(const char* name) { OM_set_string(this, OccInstAttId, name); }

// The occupants sit in the vehicle's layout: the instance is written.
void ZR_SAEPGWIZ_occ_group::apply() { static_cast<ZR_SAEPGWIZ_app*>(askApp())->applyGroup(true); }

int ZR_SAEPGWIZ_occ_group::askNumMb3Actions() { return ZR_SAEPGWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEPGWIZ_occ_group::askMb3Actions() { return ZR_SAEPGWIZ_group_actions(askGroupNumber()); }

ZR_SAEPGWIZ_DEFINE_PLAIN_STEP(ZR_SAEPGWIZ_occ_step, 0x19)

namespace {

// Items of the step, from its first item.
enum { kIntro = 0, kSeparator, kButtonRow, kCreate, kEdit, kButtonRowEnd, kItemCount };

ZR_SAEPGWIZ_occ_group* groupOf(ZR_WIZ_design_step* step) {
  return static_cast<ZR_SAEPGWIZ_occ_group*>(step->askGroup());
}

// The first occupant instance of the seat, in the host's order; empty when
// the seat is free.
std::string firstOccupantOf(int row, int position) {
  tessun::HostStringArray occupants;
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEPGWIZ_OCCUPANT_CLASS, occupants.count(), occupants.strings()));
  for (int i = 0; i < occupants.size(); ++i) {
    const std::string path = std::string("Root:") + occupants.data()[i] + ":";
    int r = -1, p = -1;
    tessun::ruleParameterFound(ZR_RL_ask_integer((path + "layout_row:").c_str(), &r));
    tessun::ruleParameterFound(ZR_RL_ask_integer((path + "layout_pos:").c_str(), &p));
    if (r == row && p == position) return occupants.data()[i];
  }
  return std::string();
}

void openOccupantList(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEPGWIZ_occ_step*>(client);
  ZR_SAEPGWIZ_occ_group* group = groupOf(step);
  // The list opens on the first row's leftmost seat.
  group->setRowPos(0, 0);
  group->setOccInst(firstOccupantOf(0, 0).c_str());
  char name[ZR_SAEPGWIZ_TEXT_SIZE];
  group->askOccInst(name);
  if (!name[0]) mtChangeItemSensitivity(dialog, kEdit, false);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("");
}

void closeOccupantList(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  tessun::markStepEntered(static_cast<ZR_SAEPGWIZ_occ_step*>(client));
}

}  // namespace

int ZR_SAEPGWIZ_occ_step::uiMain() {
  MT_item_s items[kItemCount];
  drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setBeginGroup(items[kButtonRow], 2);
  tessun::setButton(items[kCreate], "Create");
  items[kCreate].bitmap = "filenew";
  tessun::setButton(items[kEdit], "Edit");
  items[kEdit].bitmap = "edit";
  tessun::setEndGroup(items[kButtonRowEnd]);
  struct Open {
    static void run(MT_dialog_p dialog, void* client) {
      WIZ_step_enable_finish_button(dialog);
      openOccupantList(dialog, client);
    }
  };
  const int result = tessun::runStepDialog(this, items, kItemCount, Open::run, closeOccupantList, this);
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kCreate) return ZR_SAEPGWIZ_hand_off_seat(this, false);
  if (result == offset + kEdit) return ZR_SAEPGWIZ_hand_off_seat(this, true);
  return result;
}

}  // namespace Corvane
