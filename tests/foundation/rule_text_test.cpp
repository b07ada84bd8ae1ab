// Texts written as rule string literals read back from the rule engine
// exactly as they were, whatever quotes and backslashes they hold.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zrint_util_rule_text.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "testwiz/testwiz_app.h"

namespace rule_text_test {

// Each text is made into a literal, stored as parameter Text of child T1, and read back. The
// comparison with the original proves that quoting and escaping are undone exactly.
TEST(RuleText, ALiteralReadsBackAsTheTextItWasMadeFrom) {
  struct Case {
    const char* text;
    const char* literal;
  } cases[] = {
      {"", "\"\""},
      {"SAE J826 99%", "\"SAE J826 99%\""},
      {"Tall \"A\"", "\"Tall \\\"A\\\"\""},
      {"C:\\sizes\\", "\"C:\\\\sizes\\\\\""},
      {"\", x=\"1", "\"\\\", x=\\\"1\""},
  };
  host::resetSession();
  tag_t part = host::newPart("literals", PART_UNITS_MM);
  KBL_init_part(part);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string literal = tessun::ruleStringLiteral(c.text);
    EXPECT_EQ(literal, c.literal);
    const char* names[] = {"Text"};
    const char* values[] = {literal.c_str()};
    ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "T1", Corvane::kTestRuleClass, 1, names, values), 0);
    char* back = nullptr;
    // The host allocates the string read back, and SM_free below releases it.
    ASSERT_EQ(ZR_RL_ask_string("root:T1:Text:", &back), 0);
    EXPECT_STREQ(back, c.text);
    SM_free(back);
  }
  // A null text gives the same literal as the empty text.
  EXPECT_EQ(tessun::ruleStringLiteral(nullptr), "\"\"");
  host::resetSession();
}

}  // namespace rule_text_test
