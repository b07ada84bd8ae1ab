// The two class B steps of the eyellipse vehicle-parameter group: page 1
// takes the SgRP, the back angle and the seat track travel (and is the only
// parameter step of an EEC-points-only run), page 2 the accelerator heel
// point and the male/female ratio.
#pragma once

#include "foundation/zr_wiz_design_step.h"

namespace Corvane {

class ZR_ELWIZ_para_class_b1_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_class_b1_step)

 public:
  int uiMain() override;

  // Texts into caller buffers of 133 characters, and the two band codes.
  virtual void askparaclassb1Parameters(char* L31, char* W20, char* H70, char* L40, int* TL23, int* TL23_EEC);
  virtual void setparaclassb1Parameters(const char* L31, const char* W20, const char* H70, const char* L40,
                                        int TL23, int TL23_EEC);
  virtual void askleftside(bool* leftSide);
  virtual void setleftside(bool leftSide);
  virtual bool check_input(bool report);

  static OM::AttributeId L31AttId;
  static OM::AttributeId W20AttId;
  static OM::AttributeId H70AttId;
  static OM::AttributeId L40AttId;
  static OM::AttributeId TL23AttId;
  static OM::AttributeId TL23_EECAttId;
  static OM::AttributeId Left_SideAttId;

 private:
  char* L31;
  char* W20;
  char* H70;
  char* L40;
  int TL23;
  int TL23_EEC;
  bool Left_Side;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_class_b1_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_class_b1_step)

class ZR_ELWIZ_para_class_b2_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_class_b2_step)

 public:
  int uiMain() override;

  // L8 and H8 into caller buffers of 133 characters, and the ratio choice
  // (0 "50/50", 1 "75/25", 2 "90/10 or 95/5").
  virtual void askparaclassb2Parameters(char* L8, char* H8, int* ratio);
  virtual void setparaclassb2Parameters(const char* L8, const char* H8, int ratio);
  virtual bool check_input(bool report);

  static OM::AttributeId L8AttId;
  static OM::AttributeId H8AttId;
  static OM::AttributeId MF_RatioAttId;

 private:
  char* L8;
  char* H8;
  int MF_Ratio;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_class_b2_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_class_b2_step)

}  // namespace Corvane
