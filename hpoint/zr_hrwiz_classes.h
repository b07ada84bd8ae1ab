// The hand reach wizard's persistent groups and steps: their registration
// under the ZR_HRWIZ schema, their stored values with accessors, and their
// factories. What the steps show and check lives with each step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Declares a group of the wizard: no stored values of its own; each applies
// its one step, is available once the group before it has been applied, and
// offers the navigator's "Edit" action.
#define ZR_HRWIZ_DECLARE_GROUP(Group)                                                                \
  class Group : public ZR_WIZ_step_group {                                                           \
    ZR_PERSISTENT_CLASS(Group)                                                                       \
                                                                                                     \
   public:                                                                                           \
    void apply() override;                                                                           \
    int askNumMb3Actions() override;                                                                 \
    WIZ_wiznav_3mb_action_s* askMb3Actions() override;                                               \
    bool isAvailable() override;                                                                     \
  };                                                                                                 \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)                                                                 \
  ZR_DECLARE_GROUP_FACTORY(Group)

ZR_HRWIZ_DECLARE_GROUP(ZR_HRWIZ_wel_group)
ZR_HRWIZ_DECLARE_GROUP(ZR_HRWIZ_option_group)
ZR_HRWIZ_DECLARE_GROUP(ZR_HRWIZ_occupant_group)
ZR_HRWIZ_DECLARE_GROUP(ZR_HRWIZ_sw_group)
ZR_HRWIZ_DECLARE_GROUP(ZR_HRWIZ_display_group)

#undef ZR_HRWIZ_DECLARE_GROUP

// Declares the globals and the factory every step of the wizard has.
#define ZR_HRWIZ_DECLARE_STEP_FACTORY(Step) \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)         \
  ZR_DECLARE_STEP_FACTORY(Step)

// Length of a value-text buffer: 132 characters and the terminator.
constexpr int ZR_HRWIZ_TEXT_SIZE = 133;

// The welcome page; nothing stored.
class ZR_HRWIZ_welcome_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HRWIZ_welcome_step)

 public:
  int uiMain() override;
};
ZR_HRWIZ_DECLARE_STEP_FACTORY(ZR_HRWIZ_welcome_step)

// Restraint system (0 "Restrained Reach", 1 "Unrestrained Reach") and
// population mix (0 "50 : 50", 1 "75 : 25", 2 "90 : 10").
#define ZR_HRWIZ_OPTION_STEP_FIELDS(F, G)                            \
  F(INT, RestrainSystem, 1, 0, askRestrainSystem, setRestrainSystem) \
  F(INT, M2FRatio, 2, 0, askM2FRatio, setM2FRatio)

class ZR_HRWIZ_option_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HRWIZ_option_step)
  ZR_FIELDS(ZR_HRWIZ_OPTION_STEP_FIELDS)

 public:
  int uiMain() override;
};
ZR_HRWIZ_DECLARE_STEP_FACTORY(ZR_HRWIZ_option_step)

// Steering wheel value texts, index 0 to 3: L11, H17, W9 (part lengths) and
// A18 (degrees), as typed: numbers or expression texts.
#define ZR_HRWIZ_SW_STEP_FIELDS(F, G) \
  G(STRING, L11, 3, 0)                \
  G(STRING, H17, 4, 0)                \
  G(STRING, W9, 5, 0)                 \
  G(STRING, A18, 6, 0)

class ZR_HRWIZ_sw_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HRWIZ_sw_step)
  ZR_FIELDS(ZR_HRWIZ_SW_STEP_FIELDS)

 public:
  static constexpr int kParaCount = 4;
  int uiMain() override;
  // Copies the text of `index` into `out` (ZR_HRWIZ_TEXT_SIZE); any other
  // index leaves `out` untouched.
  virtual void askParaArray(int index, char* out);
  virtual void setParaArray(int index, const char* text);
  // Every text evaluated in the work part, 0 for one that does not evaluate.
  virtual void askAllParaValue(double values[kParaCount]);
  // Evaluates the texts and checks their ranges, showing the first fault's
  // message; sets and returns the check result.
  virtual bool CheckInput();
};
ZR_HRWIZ_DECLARE_STEP_FACTORY(ZR_HRWIZ_sw_step)

// Occupant value texts, index 0 to 6: A40, A42 (degrees), H30, L53, L8,
// W20, H70 (part lengths); the referenced H-point design tool instance and
// the driver's side.
#define ZR_HRWIZ_OCCUPANT_STEP_FIELDS(F, G)                \
  G(STRING, A40, 7, 0)                                     \
  G(STRING, A42, 8, 0)                                     \
  G(STRING, H30, 9, 0)                                     \
  G(STRING, L53, 10, 0)                                    \
  G(STRING, L8, 11, 0)                                     \
  G(STRING, W20, 12, 0)                                    \
  G(STRING, H70, 13, 0)                                    \
  F(TAG, HpdTag, 15, 0, askHpdTag, setHpdTag)              \
  F(BOOL, DriverSide, 14, 0, askDriverSide, setDriverSide)

class ZR_HRWIZ_occupant_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HRWIZ_occupant_step)
  ZR_FIELDS(ZR_HRWIZ_OCCUPANT_STEP_FIELDS)

 public:
  static constexpr int kParaCount = 7;
  int uiMain() override;
  virtual void askParaArray(int index, char* out);
  virtual void setParaArray(int index, const char* text);
  virtual void askAllParaValue(double values[kParaCount]);
  // Evaluates the texts, checks their ranges and settles the driver's side
  // when W20 is zero; sets and returns the check result.
  virtual bool CheckInput();
};
ZR_HRWIZ_DECLARE_STEP_FACTORY(ZR_HRWIZ_occupant_step)

// Envelope kinds of the display step, in stored order.
enum ZR_HRWIZ_envelope {
  ZR_HRWIZ_THREE_FINGER = 0,
  ZR_HRWIZ_EXTENDED_FINGER = 1,
  ZR_HRWIZ_FULL_HAND = 2,
  ZR_HRWIZ_REF_SYS = 3,
  ZR_HRWIZ_ENVELOPE_COUNT = 4,
};

// Per envelope kind: whether it is created (1) and its colour number.
// Indices outside 0 to 3 are ignored.
#define ZR_HRWIZ_DISPLAY_STEP_FIELDS(F, G)         \
  G(INTS, TypeArray, 16, ZR_HRWIZ_ENVELOPE_COUNT)  \
  G(INTS, ColorArray, 17, ZR_HRWIZ_ENVELOPE_COUNT)

class ZR_HRWIZ_display_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_HRWIZ_display_step)
  ZR_FIELDS(ZR_HRWIZ_DISPLAY_STEP_FIELDS)

 public:
  int uiMain() override;
  virtual void askTypeSelected(int index, int* value);
  virtual void askColor(int index, int* value);
  virtual void setTypeSelected(int index, int value);
  virtual void setColor(int index, int value);
  // True when at least one envelope (not the reference csys) is chosen;
  // otherwise shows "Lack of Definition". Sets the check result.
  virtual bool CheckInput();
};
ZR_HRWIZ_DECLARE_STEP_FACTORY(ZR_HRWIZ_display_step)

#undef ZR_HRWIZ_DECLARE_STEP_FACTORY

}  // namespace Corvane
