// The occupant packaging wizard's "Seat Track Travel Graph" group and step:
// the hip-point travel path of a front-row seat (two-, four- or six-way
// adjustment and nine dimensions) and, for the driver, the seat position
// curves; written as the occupant's seat track travel, its hip-point travel
// graph child and its seat position curves child, with the two step markers
// the group lists as its navigator children.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_HIP_TRAVEL_CLASS "%kz_zr_sae_hip_track_travel_graph"
#define ZR_SAEWIZ_SEATLINES_CLASS "%kz_zr_extract_seatlines"

namespace Corvane {

class ZR_SAEWIZ_seat_travel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_seat_travel_group)

 public:
  // Checks the step's input; when it holds, writes the seat track travel
  // and the travel graph or deletes the graph, then writes or deletes the
  // seat position curves.
  void apply() override;
  // The step markers of the occupant, made when missing: for the driver the
  // seat position curves marker, then the travel graph marker; for any
  // other seat the travel graph marker alone. The array is host memory
  // (SM_free).
  virtual void askChildObjects(int* count, tag_t** objects);
  // The markers' count while the group is available, else none.
  unsigned int askNumChildNodes() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Icon and name of a child node (new host texts, null for another tag);
  // by the navigator's child index and by the marker's tag.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeIconOfTag(tag_t child);
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  // A front-row seat of an existing occupant; updates the icon.
  bool isAvailable() override;
  char* askChildNodeName(unsigned int index) override;
  char* askChildNodeNameOfTag(tag_t child);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_seat_travel_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_seat_travel_group)

// The travel values by index of TravelValue and of the dialog's fields.
enum ZR_SAEWIZ_travel_value {
  ZR_SAEWIZ_TRAVEL_TL1 = 0,   // hip point travel length
  ZR_SAEWIZ_TRAVEL_TH1 = 1,   // hip point travel height
  ZR_SAEWIZ_TRAVEL_TL2 = 2,   // SgRP to rearmost lowest H-point length
  ZR_SAEWIZ_TRAVEL_TH2 = 3,   // SgRP to rearmost lowest H-point height
  ZR_SAEWIZ_TRAVEL_A19 = 4,   // seat track rise angle, degrees
  ZR_SAEWIZ_TRAVEL_TL23 = 5,  // seat track travel (the occupant's)
  ZR_SAEWIZ_TRAVEL_TLB = 6,   // reference lengths
  ZR_SAEWIZ_TRAVEL_THC = 7,
  ZR_SAEWIZ_TRAVEL_THD = 8,
  ZR_SAEWIZ_TRAVEL_VALUE_COUNT = 9,
};

#define ZR_SAEWIZ_SEAT_TRAVEL_STEP_FIELDS(F, G)                       \
  G(STRINGS, TravelValue, 0x19, ZR_SAEWIZ_TRAVEL_VALUE_COUNT)         \
  /* The travel pathway: 0 "2 way", 1 "4 way", 2 "6 way". */          \
  F(INT, TravelMethod, 0x1a, 0, askSeatTraMethod, setSeatTraMethod)   \
  /* Whether the seat position curves are made. */                    \
  F(BOOL, SeatPosOption, 0x1b, 0, askSeatPosOption, setSeatPosOption) \
  /* Whether the hip-point travel graph is made. */                   \
  F(BOOL, TravelOption, 0x1c, 0, askTravelOption, setTravelOption)

class ZR_SAEWIZ_seat_travel_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_seat_travel_step)
  ZR_FIELDS(ZR_SAEWIZ_SEAT_TRAVEL_STEP_FIELDS)

 public:
  int uiMain() override;

  // Copies value `index` into a buffer of ZR_SAEWIZ_TEXT_SIZE and evaluates
  // it without a message (0 when it does not evaluate); an index outside
  // 0-8 does nothing.
  virtual void askTravelValueStr(int index, char* text, double* value);
  virtual void setTravelValueStr(int index, const char* text);
  // No value may be below 0; the first that is shows the "Input Validation"
  // dialog and false is returned.
  virtual bool CheckInput();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_seat_travel_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_seat_travel_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" when the occupant has a seat
// position curves or travel graph child, "checkbox_unchecked_sc" when the
// step has been visited, "questionmark_sc" otherwise.
void ZR_SAEWIZ_update_seat_travel_icon(Corvane::ZR_SAEWIZ_seat_travel_group* group);
// The step dialog's opening and closing handlers; `client` is the step.
void ZR_SAEWIZ_seat_travel_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_seat_travel_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
// Value callbacks of the travel path check box and of the pathway choice;
// `client` is the step.
void ZR_SAEWIZ_seat_travel_display_cb(MT_dialog_p dialog, int item, void* client);
void ZR_SAEWIZ_seat_travel_pathway_cb(MT_dialog_p dialog, int item, void* client);
// The fields a pathway takes are sensitive, the others not; any other
// pathway changes nothing. `offset` is the step's first item.
void ZR_SAEWIZ_seat_travel_set_pathway_sensitivity(int pathway, MT_dialog_p dialog, int offset = 0);
