// The second page of the SEP2002 class A vehicle parameters in its two
// forms: the adjustable-seat step (package dimensions from PRP, SgRP, heel
// point and steering wheel centre) and the fixed-seat step (the SgRP only).
#pragma once

#include "foundation/zr_wiz_design_step.h"

namespace Corvane {

class ZR_ELWIZ_para_2002_as_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_2002_as_step)

 public:
  int uiMain() override;

  // The six texts into buffers of 133 characters, in attribute order: L1
  // holds the SgRP length coordinate and L31 the PRP length coordinate.
  virtual void askpara2002asParameters(char* L1, char* L31, char* W20, char* H8, char* H30, char* L6,
                                       int* transmission);
  virtual void setpara2002asParameters(const char* L1, const char* L31, const char* W20, const char* H8,
                                       const char* H30, const char* L6, int transmission);
  virtual void askleftside(bool* leftSide);
  virtual void setleftside(bool leftSide);
  // The four points last picked with "Select Point", vehicle coordinates.
  virtual void askTempPoint(double prp[3], double sgrp[3], double ahp[3], double swc[3]);
  virtual void setTempPoint(const double prp[3], const double sgrp[3], const double ahp[3], const double swc[3]);
  virtual bool check_input(bool report);

  static OM::AttributeId tempprpAttId;
  static OM::AttributeId tempsgrpAttId;
  static OM::AttributeId tempahpAttId;
  static OM::AttributeId tempswcAttId;
  static OM::AttributeId L1AttId;
  static OM::AttributeId L31AttId;
  static OM::AttributeId W20AttId;
  static OM::AttributeId H8AttId;
  static OM::AttributeId H30AttId;
  static OM::AttributeId L6AttId;
  static OM::AttributeId Transmission_TypeAttId;
  static OM::AttributeId Left_SideAttId;

 private:
  double tempprp[3];
  double tempsgrp[3];
  double tempahp[3];
  double tempswc[3];
  char* L1;
  char* L31;
  char* W20;
  char* H8;
  char* H30;
  char* L6;
  int Transmission_Type;
  bool Left_Side;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_2002_as_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_2002_as_step)

class ZR_ELWIZ_para_2002_fs_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_2002_fs_step)

 public:
  int uiMain() override;

  virtual void askpara2002fsParameters(char* L31, char* W20, char* H70);
  virtual void setpara2002fsParameters(const char* L31, const char* W20, const char* H70);
  virtual void askleftside(bool* leftSide);
  virtual void setleftside(bool leftSide);
  virtual bool check_input(bool report);

  static OM::AttributeId L31AttId;
  static OM::AttributeId W20AttId;
  static OM::AttributeId H70AttId;
  static OM::AttributeId Left_SideAttId;

 private:
  char* L31;
  char* W20;
  char* H70;
  bool Left_Side;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_2002_fs_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_2002_fs_step)

}  // namespace Corvane
