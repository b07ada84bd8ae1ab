// The occupant packaging wizard's "Seat Belt Anchorage" group and step: the
// two standards (J383 anchorage zones, J1369 tether anchorages), the
// pelvic-restraint options and the occupant's D-point to floor distance,
// written as the occupant's seat-belt child.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

#define ZR_SAEWIZ_SEAT_BELT_CLASS "%kz_zr_extract_seatbelt"

namespace Corvane {

class ZR_SAEWIZ_seat_belt_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_seat_belt_group)

 public:
  // Writes, rewrites or deletes the occupant's seat-belt child from what
  // the step holds; nothing when its check fails.
  void apply() override;
  // Whether the occupant instance exists; also sets the navigator icon.
  bool isAvailable() override;
  // The navigator's "Edit" action, which makes this group's step current.
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_seat_belt_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_seat_belt_group)

#define ZR_SAEWIZ_SEAT_BELT_STEP_FIELDS(F, G)           \
  G(STRING, DFDist, 0x22, 0)                            \
  /* 0 "On Vehicle Structure", 1 "On Seat Assembly". */ \
  F(INT, AnchLoc, 0x20, 0, askAnchLoc, setAnchLoc)      \
  G(INT, RoutingType, 0x21, 0)                          \
  G(BOOLS, BeltStandard, 0x1f, 2)

class ZR_SAEWIZ_seat_belt_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_seat_belt_step)
  ZR_FIELDS(ZR_SAEWIZ_SEAT_BELT_STEP_FIELDS)

 public:
  int uiMain() override;

  // The two standards wanted: [0] J383, [1] J1369.
  virtual void askBeltStandard(bool standard[2]);
  virtual void setBeltStandard(const bool standard[2]);
  // 0 "Belt Outside Seat or Through Seat Springs", 1 "Seat Belt Routing to
  // Anchorages".
  virtual void askRoutingType(int* routing);
  virtual void setRoutingType(int routing);
  // H56 as typed, into a buffer of ZR_SAEWIZ_TEXT_SIZE.
  virtual void askDFDist(char* text);
  virtual void setDFDist(const char* text);
  // H56 must be more than 0; otherwise the "Input Validation" dialog and
  // false.
  virtual bool CheckInput();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_seat_belt_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_seat_belt_step)

}  // namespace Corvane

// The anchorage-zone picture (0 to 4) the step's J383 illustration shows:
// on the seat assembly 4; on the vehicle structure with routing to the
// anchorages 3, otherwise 0 for an adjustable front seat (travel TL23 above
// 0.1) and 2 for a rear or fixed seat; any other location 0.
int ZR_SAEWIZ_seat_belt_picture(int anchorageLocation, int beltRoutingType, bool frontRow, double travel);
