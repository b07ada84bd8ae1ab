// The first page of the SEP2002 class A vehicle parameters: seat track
// travel, seat position and, for fixed seats, the back angle. Its travel
// choice decides which second page follows.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"

namespace Corvane {

// Seat position codes of the step (the radio box lists them 0, 2, 1).
enum ZR_ELWIZ_seat_position {
  ZR_ELWIZ_SEAT_DRIVER = 0,
  ZR_ELWIZ_SEAT_OTHER_ROWS = 1,
  ZR_ELWIZ_SEAT_FRONT_CENTER = 2,
};

#define ZR_ELWIZ_PARA_2002_STEP_FIELDS(F, G) \
  G(STRING, L40, 0x31, 0)                    \
  G(INT, TL23, 0x2f, 0)                      \
  G(INT, TL23_EEC, 0x30, 0)                  \
  G(INT, Seat_Position, 0x32, 0)

class ZR_ELWIZ_para_2002_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_2002_step)
  ZR_FIELDS(ZR_ELWIZ_PARA_2002_STEP_FIELDS)

 public:
  int uiMain() override;

  // The codes and L40 (a buffer of 133 characters). TL23 is reported as 2
  // (fixed seat) when the stored value is 1 with the inclusive 95 %
  // eyellipse percentile, so every reader sees 2 for a fixed seat.
  virtual void askpara2002Parameters(int* TL23, int* TL23_EEC, char* L40, int* seatPosition);
  virtual void setpara2002Parameters(int TL23, int TL23_EEC, const char* L40, int seatPosition);
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_2002_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_2002_step)

class ZR_ELWIZ_app;

}  // namespace Corvane

// The TL23 code the run's SEP2002 page 1 reports (2 a fixed seat, which
// decides the second page).
int ZR_ELWIZ_ask_2002_travel_code(Corvane::ZR_ELWIZ_app* app);
