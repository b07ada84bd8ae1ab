// The test wizard's one step class: a step shows the items of its kind
// (none, the length, or the options), keeps their values in its own
// attributes, and checks the length.
#pragma once

#include <string>

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"

namespace Corvane {

class TESTWIZ_value_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(TESTWIZ_value_step)

 public:
  // What a step shows.
  enum Kind { kWelcome = 0, kLength = 1, kOptions = 2 };
  enum Side { kLeft = 0, kRight = 1 };

  int uiMain() override;
  // Next: checks the values, with a message when they are invalid.
  void apply() override;
  // Whether the values are valid; with `report` an invalid length is told
  // in an "Input Validation" warning. Sets the step's check result.
  bool check(bool report);

  // The length as its text, the way the rule parameter holds it.
  std::string askLength();
  void setLength(const char* text);
  void setLength(double value);

#define TESTWIZ_VALUE_STEP_FIELDS(F, G)    \
  F(INT_R, Kind, 0x31, 0, askKind, setKind) \
  G(STRING, Length, 0x32, 0)                \
  F(BOOL_R, Mirror, 0x33, 0, askMirror, setMirror) \
  F(INT_R, Side, 0x34, 0, askSide, setSide)
  ZR_FIELDS(TESTWIZ_VALUE_STEP_FIELDS)
};

ZR_PERSISTENT_CLASS_GLOBALS(TESTWIZ_value_step)

struct TESTWIZ_value_stepFactory {
  // A step of a kind with its label and introduction lines, added to the group.
  static TESTWIZ_value_step* object(WIZARD_app* app, WIZARD_step_group* group, const char* label, int kind,
                                    const char** intro, int introCount);
};

}  // namespace Corvane
