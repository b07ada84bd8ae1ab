// Numbers the host writes as fixed-point text keep every digit, however
// large: a value read back from its text is the value written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/internal/numbers.h"

namespace number_text_test {

TEST(NumberText, FixedTextReadsBackAsTheSameNumberAtAnySize) {
  struct Case {
    double value;
    const char* start;
  };
  const Case cases[] = {{0.5, "0.500000"}, {-370.0, "-370.000000"}, {1e56, "1000000000000000"},
                        {1e308, "1000000000000000"}, {-1.7976931348623157e308, "-1797693134862315"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string text = host::fixedText(c.value);
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value);
  }
  EXPECT_EQ(host::fixedText(2.25, 3), "2.250");
}

}  // namespace number_text_test
