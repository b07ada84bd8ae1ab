// The vehicle packaging wizard's "Occupant List" group with the chosen seat
// and occupant, and its step: the seat grid of the vehicle's layout with
// the occupied seats marked, the chosen seat's occupants, the hand-off of
// the seat (Create) or of an occupant (Edit), the occupant's report
// (Information) and its deletion (Delete).
#include "packaging/zr_saepgwiz_occ.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_classes.h"
#include "packaging/zr_saepgwiz_vehicle.h"
#include "packaging/zr_saewiz_report.h"
#include "packaging/zr_vpack_occupant.h"
#include "packaging/zr_vpack_util.h"

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEPGWIZ_occ_group, 0x16, ZR_SAEPGWIZ_SCHEMA)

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

ZR_DEFINE_STEP_CLASS(ZR_SAEPGWIZ_occ_step, 0x19, ZR_SAEPGWIZ_SCHEMA)

}  // namespace Corvane

namespace {

using Corvane::ZR_SAEPGWIZ_occ_group;
using Corvane::ZR_SAEPGWIZ_occ_step;

// Items of the step, from its first item. The grid's lines are 9 items
// apart: the line's label, then its cells of the rows 1st to 8th.
enum {
  kListIntro = 0,
  kListSeparator = 1,
  kListGridBegin = 2,
  kHeaderLine = 3,
  kListGridEnd = 57,
  kSeatLabel = 58,
  kOccupantMenu = 59,
  kListButtonGroup = 60,
  kListButtonRow = 61,
  kListCreate = 62,
  kEdit = 63,
  kListInformation = 64,
  kDelete = 65,
  kListButtonRowEnd = 66,
  kListButtonGroupEnd = 67,
  kListItemCount = 68
};
constexpr int kLineItems = 9;
// The grid's size: rows as columns, seating positions as lines.
constexpr int kGridRows = 8;
constexpr int kGridPositions = 5;

constexpr const char* kFreeSeat = "blank";
constexpr const char* kOccupiedSeat = "manikin";

// The item of line `line`'s label (line 0 is the header line) and of its
// cell in column `column` (1 to 8).
constexpr int lineLabel(int line) { return kHeaderLine + kLineItems * line; }
constexpr int cellItem(int line, int column) { return lineLabel(line) + column; }

// What one showing of the dialog works with: the step, the layout of the
// vehicle as the grid shows it, and the instance names behind the entries
// of "Selected Occupant", in the order of the entries (none when the
// chosen seat is free).
struct OccupantList {
  ZR_SAEPGWIZ_occ_step* step;
  int rows;
  int positions;
  int driverSide;
  std::vector<std::string> instances;
};

OccupantList* listOf(void* client) { return static_cast<OccupantList*>(client); }

ZR_SAEPGWIZ_occ_group* listGroupOf(ZR_SAEPGWIZ_occ_step* step) {
  return static_cast<ZR_SAEPGWIZ_occ_group*>(step->askGroup());
}

// The vehicle's layout from the vehicle setting, held to the grid, so that
// a count the part holds out of range never reaches past it.
void readLayout(OccupantList* list) {
  auto* app = static_cast<Corvane::ZR_SAEPGWIZ_app*>(list->step->askApp());
  auto* vehicle = static_cast<Corvane::ZR_SAEPGWIZ_vehicle_group*>(app->getGroupAtIndex(ZR_SAEPGWIZ_VEHICLE_GROUP));
  list->rows = std::clamp(vehicle->askRowNum(), 1, kGridRows);
  list->positions = std::clamp(vehicle->askPosNum(), 1, kGridPositions);
  list->driverSide = vehicle->askDriverSide();
}

// The cell of a seat; -1 for a seat the layout has no cell for.
int seatCell(const OccupantList& list, int row, int position) {
  if (row < 0 || row >= list.rows || position < 0 || position >= list.positions) return -1;
  return cellItem(list.positions - position, row + 1);
}

// The seat of a cell item of the lines 1 to 5 (seatCell of the seat gives
// the item back only for a cell of the layout).
void cellSeat(const OccupantList& list, int item, int* row, int* position) {
  const int d = item - (kHeaderLine + kLineItems);
  *row = d % kLineItems - 1;
  *position = list.positions - d / kLineItems - 1;
}

// An occupant instance with its seat; a seat the instance lacks reads as
// none.
struct Occupant {
  std::string instance;
  int row;
  int position;
};

std::vector<Occupant> partOccupants() {
  tessun::HostStringArray names;
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEPGWIZ_OCCUPANT_CLASS, names.count(), names.strings()));
  std::vector<Occupant> out;
  for (int i = 0; i < names.size(); ++i) {
    const std::string name = names.data()[i];
    out.push_back({name, zrvpack::readInteger(name, "layout_row", -1), zrvpack::readInteger(name, "layout_pos", -1)});
  }
  return out;
}

std::string featureName(const std::string& instance) {
  tag_t feature = NULL_TAG;
  char* name = nullptr;
  zrvpack::check(ZR_ask_feature_tag_and_name(instance.c_str(), &feature, &name));
  tessun::HostString held(name);
  return name ? name : "";
}

void clearHighlight() { SEL_free_list(SEL_ask_selected_objects(ZR_SAEPGWIZ_ask_selection())); }

void highlight(const std::string& instance) {
  ZR_UTIL_select_rule_instance(instance.c_str(), ZR_SAEPGWIZ_ask_selection());
}

// Lists the occupants of the seat in "Selected Occupant" (in the host's
// order of the instances) and highlights the first; a free seat leaves one
// empty entry. Edit, Information and Delete follow whether there is one.
void listSeat(MT_dialog_p dialog, OccupantList* list, const std::vector<Occupant>& occupants, int row,
              int position) {
  std::vector<std::string> entries;
  list->instances.clear();
  for (const Occupant& o : occupants) {
    if (o.row != row || o.position != position) continue;
    entries.push_back(featureName(o.instance));
    list->instances.push_back(o.instance);
  }
  const bool any = !list->instances.empty();
  MT_item_s& menu = tessun::dialogItem(dialog, kOccupantMenu);
  menu.choices = any ? entries : std::vector<std::string>{""};
  menu.ivalue = 0;
  if (any) highlight(list->instances.front());
  for (int i : {kOccupantMenu, kEdit, kListInformation, kDelete}) mtChangeItemSensitivity(dialog, i, any);
}

void showSeatLabel(MT_dialog_p dialog, const OccupantList& list, int row, int position) {
  char seat[ZR_SAEPGWIZ_TEXT_SIZE];
  ZR_VPACK_ask_seat_label(row, position, list.driverSide, list.positions, seat);
  mtChangeItemLabel(dialog, kSeatLabel, (std::string("Selected Seat Position") + ": " + seat).c_str());
}

// The instance of the entry "Selected Occupant" shows; empty when it
// lists none.
std::string chosenInstance(MT_dialog_p dialog, const OccupantList& list) {
  const int entry = tessun::dialogItem(dialog, kOccupantMenu).ivalue;
  if (entry < 0 || entry >= static_cast<int>(list.instances.size())) return std::string();
  return list.instances[entry];
}

}  // namespace

void ZR_SAEPGWIZ_occ_step_init_cb(MT_dialog_p dialog, void* client) {
  OccupantList* list = listOf(client);
  if (ZR_SAEPGWIZ_count_vehicles() > 1) {
    const char* lines[] = {"Only one Vehicle Packaging feature allowed in a part file."};
    mtErrorDialog("Initializing Error", lines, 1);
  }
  readLayout(list);
  // The report's job header and comments stay as the group holds them: a
  // hand-off from here writes the vehicle with them.
  clearHighlight();
  // The list always opens at the first row's leftmost seat.
  listGroupOf(list->step)->setRowPos(0, 0);
  tessun::dialogItem(dialog, seatCell(*list, 0, 0)).ivalue = 1;
  const std::vector<Occupant> occupants = partOccupants();
  // Occupants of seats outside the layout have no cell: they are not shown.
  for (const Occupant& o : occupants) {
    const int cell = seatCell(*list, o.row, o.position);
    if (cell >= 0) tessun::dialogItem(dialog, cell).bitmap = kOccupiedSeat;
  }
  listSeat(dialog, list, occupants, 0, 0);
  for (int line = 0; line <= kGridPositions; ++line) {
    for (int column = 0; column <= kGridRows; ++column) {
      const bool shown = line <= list->positions && column <= list->rows;
      mtChangeItemVisibility(dialog, cellItem(line, column), shown);
    }
  }
  mtChangeItemLabel(dialog, lineLabel(list->positions), "Left");
  WIZ_change_back_sensitivity(dialog, true);
  showSeatLabel(dialog, *list, 0, 0);
  static_cast<Corvane::ZR_WIZ_app*>(list->step->askApp())->setCurrentDialogData(dialog);
  mtPromptArea("");
}

void ZR_SAEPGWIZ_seat_cell_cb(MT_dialog_p dialog, int item, void* client) {
  OccupantList* list = listOf(client);
  int row = 0, position = 0;
  cellSeat(*list, item, &row, &position);
  // Only the cells of the layout are seats.
  if (seatCell(*list, row, position) != item) return;
  clearHighlight();
  for (int line = 1; line <= kGridPositions; ++line)
    for (int column = 1; column <= kGridRows; ++column) tessun::dialogItem(dialog, cellItem(line, column)).ivalue = 0;
  tessun::dialogItem(dialog, item).ivalue = 1;
  listSeat(dialog, list, partOccupants(), row, position);
  listGroupOf(list->step)->setRowPos(row, position);
  showSeatLabel(dialog, *list, row, position);
}

void ZR_SAEPGWIZ_occupant_choice_cb(MT_dialog_p dialog, int, void* client) {
  clearHighlight();
  const std::string instance = chosenInstance(dialog, *listOf(client));
  if (!instance.empty()) highlight(instance);
}

void ZR_SAEPGWIZ_occupant_info_cb(MT_dialog_p dialog, int, void* client) {
  const std::string instance = chosenInstance(dialog, *listOf(client));
  if (!instance.empty()) ZR_SAEWIZ_report_occupant(instance.c_str(), nullptr);
}

void ZR_SAEPGWIZ_occ_step_done_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  OccupantList* list = listOf(client);
  const bool listed = tessun::dialogItem(data->dialog, kOccupantMenu).sensitive;
  listGroupOf(list->step)->setOccInst(listed ? chosenInstance(data->dialog, *list).c_str() : "");
  clearHighlight();
  tessun::markStepEntered(list->step);
}

namespace Corvane {

int ZR_SAEPGWIZ_occ_step::uiMain() {
  OccupantList list = {this, kGridRows, kGridPositions, 0, {}};
  MT_item_s items[kListItemCount];
  drawIntroArea(items, kListIntro);
  tessun::setSeparator(items[kListSeparator]);
  tessun::setBeginGroup(items[kListGridBegin], kLineItems);
  static const char* const kHeaders[kLineItems] = {"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  for (int column = 0; column < kLineItems; ++column) tessun::setLabel(items[cellItem(0, column)], kHeaders[column]);
  for (int line = 1; line <= kGridPositions; ++line) {
    tessun::setLabel(items[lineLabel(line)], line == 1 ? "Right" : line == kGridPositions ? "Left" : "Inboard");
    for (int column = 1; column <= kGridRows; ++column) {
      MT_item_s& cell = items[cellItem(line, column)];
      tessun::setToggle(cell, "", false);
      cell.bitmap = kFreeSeat;
      cell.activate = ZR_SAEPGWIZ_seat_cell_cb;
      cell.activateClient = &list;
    }
  }
  tessun::setEndGroup(items[kListGridEnd]);
  tessun::setLabel(items[kSeatLabel], "Selected Seat Position: Front Driver");
  tessun::setChoice(items[kOccupantMenu], MT_OPTION_MENU, "Selected Occupant", {""}, 0);
  items[kOccupantMenu].valueChanged = ZR_SAEPGWIZ_occupant_choice_cb;
  items[kOccupantMenu].valueClient = &list;
  tessun::setBeginGroup(items[kListButtonGroup], 1);
  tessun::setBeginGroup(items[kListButtonRow], 4);
  const struct {
    int item;
    const char* label;
    const char* bitmap;
  } buttons[] = {{kListCreate, "Create", "filenew"},
                 {kEdit, "Edit", "edit"},
                 {kListInformation, "Information", "information"},
                 {kDelete, "Delete", "delete"}};
  for (const auto& b : buttons) {
    tessun::setButton(items[b.item], b.label);
    items[b.item].bitmap = b.bitmap;
  }
  items[kListInformation].activate = ZR_SAEPGWIZ_occupant_info_cb;
  items[kListInformation].activateClient = &list;
  tessun::setEndGroup(items[kListButtonRowEnd]);
  tessun::setEndGroup(items[kListButtonGroupEnd]);
  struct Open {
    static void run(MT_dialog_p dialog, void* client) {
      WIZ_step_enable_finish_button(dialog);
      ZR_SAEPGWIZ_occ_step_init_cb(dialog, client);
    }
  };
  const int result = tessun::runStepDialog(this, items, kListItemCount, Open::run, ZR_SAEPGWIZ_occ_step_done_cb, &list);
  const int offset = WIZ_get_item_offset(this);
  if (result == offset + kListCreate) return ZR_SAEPGWIZ_hand_off_seat(this, false);
  if (result == offset + kEdit) return ZR_SAEPGWIZ_hand_off_seat(this, true);
  if (result == offset + kDelete) {
    // The loop shows the list again, with the grid as the deletion left it.
    char occupant[ZR_SAEPGWIZ_TEXT_SIZE];
    listGroupOf(this)->askOccInst(occupant);
    if (occupant[0]) ZR_VPACK_delete_occupant(occupant);
  }
  return result;
}

}  // namespace Corvane
