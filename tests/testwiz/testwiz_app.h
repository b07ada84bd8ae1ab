// The test wizard's application: the name of the rule instance it writes,
// the length check on Next and Finish, and the rule it writes on Finish.
#pragma once

#include <string>

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"

namespace Corvane {

class TESTWIZ_value_step;

class TESTWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(TESTWIZ_app)

 public:
  // The base loop, whose Finish in an edit applies the current step and
  // checks the visited ones before onFinish.
  int doWizard() override;
  // Stays on the current step while its check fails.
  void onNext() override;
  // Writes the rule instance. A create first checks the current step and
  // every visited step, and leaves the finish result false when a check
  // fails; in an edit the loop has checked them.
  void onFinish() override;

  std::string askInstanceName();
  void setInstanceName(const char* name);
  // The first step of a kind, null when none.
  TESTWIZ_value_step* findStep(int kind);
  // Reads the instance's parameters back into the steps (edit mode).
  void readRule();
  // Writes the instance from the steps' values.
  void writeRule();

#define TESTWIZ_APP_FIELDS(F, G) G(STRING, InstanceName, 0x30, 0)
  ZR_FIELDS(TESTWIZ_APP_FIELDS)
};

ZR_PERSISTENT_CLASS_GLOBALS(TESTWIZ_app)

struct TESTWIZ_appFactory {
  static TESTWIZ_app* object(const char* title, const char* label);
};

// The rule class and parent the test wizard writes under.
constexpr const char* kTestRuleClass = "%test_rule";
constexpr const char* kTestRuleParent = "root:";

}  // namespace Corvane
