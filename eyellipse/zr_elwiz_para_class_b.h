// The two class B steps of the eyellipse vehicle-parameter group: page 1
// takes the SgRP, the back angle and the seat track travel (and is the only
// parameter step of an EEC-points-only run), page 2 the accelerator heel
// point and the male/female ratio.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"

namespace Corvane {

#define ZR_ELWIZ_PARA_CLASS_B1_STEP_FIELDS(F, G)        \
  G(STRING, L31, 0x25, 0)                               \
  G(STRING, W20, 0x26, 0)                               \
  G(STRING, H70, 0x27, 0)                               \
  G(STRING, L40, 0x28, 0)                               \
  G(INT, TL23, 0x29, 0)                                 \
  G(INT, TL23_EEC, 0x2a, 0)                             \
  F(BOOL, Left_Side, 0x2b, 0, askleftside, setleftside)

class ZR_ELWIZ_para_class_b1_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_class_b1_step)
  ZR_FIELDS(ZR_ELWIZ_PARA_CLASS_B1_STEP_FIELDS)

 public:
  int uiMain() override;

  // Texts into caller buffers of 133 characters, and the two band codes.
  virtual void askparaclassb1Parameters(char* L31, char* W20, char* H70, char* L40, int* TL23, int* TL23_EEC);
  virtual void setparaclassb1Parameters(const char* L31, const char* W20, const char* H70, const char* L40,
                                        int TL23, int TL23_EEC);
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_class_b1_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_class_b1_step)

#define ZR_ELWIZ_PARA_CLASS_B2_STEP_FIELDS(F, G) \
  G(STRING, L8, 0x2c, 0)                         \
  G(STRING, H8, 0x2d, 0)                         \
  G(INT, MF_Ratio, 0x2e, 0)

class ZR_ELWIZ_para_class_b2_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_class_b2_step)
  ZR_FIELDS(ZR_ELWIZ_PARA_CLASS_B2_STEP_FIELDS)

 public:
  int uiMain() override;

  // L8 and H8 into caller buffers of 133 characters, and the ratio choice
  // (0 "50/50", 1 "75/25", 2 "90/10 or 95/5").
  virtual void askparaclassb2Parameters(char* L8, char* H8, int* ratio);
  virtual void setparaclassb2Parameters(const char* L8, const char* H8, int ratio);
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_class_b2_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_class_b2_step)

}  // namespace Corvane
