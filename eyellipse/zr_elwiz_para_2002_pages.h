// The second page of the SEP2002 class A vehicle parameters in its two
// forms: the adjustable-seat step (package dimensions from PRP, SgRP, heel
// point and steering wheel centre) and the fixed-seat step (the SgRP only).
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"

namespace Corvane {

#define ZR_ELWIZ_PARA_2002_AS_STEP_FIELDS(F, G)         \
  G(REALS, tempprp, 0x3b, 3)                            \
  G(REALS, tempsgrp, 0x3c, 3)                           \
  G(REALS, tempahp, 0x3d, 3)                            \
  G(REALS, tempswc, 0x3e, 3)                            \
  G(STRING, L1, 0x33, 0)                                \
  G(STRING, L31, 0x34, 0)                               \
  G(STRING, W20, 0x35, 0)                               \
  G(STRING, H8, 0x36, 0)                                \
  G(STRING, H30, 0x37, 0)                               \
  G(STRING, L6, 0x38, 0)                                \
  G(INT, Transmission_Type, 0x39, 0)                    \
  F(BOOL, Left_Side, 0x3a, 0, askleftside, setleftside)

class ZR_ELWIZ_para_2002_as_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_2002_as_step)
  ZR_FIELDS(ZR_ELWIZ_PARA_2002_AS_STEP_FIELDS)

 public:
  int uiMain() override;

  // The six texts into buffers of 133 characters, in attribute order: L1
  // holds the SgRP length coordinate and L31 the PRP length coordinate.
  virtual void askpara2002asParameters(char* L1, char* L31, char* W20, char* H8, char* H30, char* L6,
                                       int* transmission);
  virtual void setpara2002asParameters(const char* L1, const char* L31, const char* W20, const char* H8,
                                       const char* H30, const char* L6, int transmission);
  // The four points last picked with "Select Point", vehicle coordinates.
  virtual void askTempPoint(double prp[3], double sgrp[3], double ahp[3], double swc[3]);
  virtual void setTempPoint(const double prp[3], const double sgrp[3], const double ahp[3], const double swc[3]);
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_2002_as_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_2002_as_step)

#define ZR_ELWIZ_PARA_2002_FS_STEP_FIELDS(F, G)         \
  G(STRING, L31, 0x3f, 0)                               \
  G(STRING, W20, 0x40, 0)                               \
  G(STRING, H70, 0x41, 0)                               \
  F(BOOL, Left_Side, 0x42, 0, askleftside, setleftside)

class ZR_ELWIZ_para_2002_fs_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_ELWIZ_para_2002_fs_step)
  ZR_FIELDS(ZR_ELWIZ_PARA_2002_FS_STEP_FIELDS)

 public:
  int uiMain() override;

  virtual void askpara2002fsParameters(char* L31, char* W20, char* H70);
  virtual void setpara2002fsParameters(const char* L31, const char* W20, const char* H70);
  virtual bool check_input(bool report);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_ELWIZ_para_2002_fs_step)

ZR_DECLARE_STEP_FACTORY(ZR_ELWIZ_para_2002_fs_step)

}  // namespace Corvane
