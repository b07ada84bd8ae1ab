// The one reader of customer defaults: a value its field does not take
// reads as a key without a value, at each edge of what a field takes.
#include "foundation/zr_wiz_defaults.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "host/internal/session.h"

namespace wiz_defaults_test {

using tessun::Takes;

struct Case {
  const char* id;
  ZR_DEFFILE_value_type_t type;
  const char* text;
  Takes takes;
  // The expected answer; when false, the read must also leave the caller's value as it was.
  bool read;  // whether the key gives the field a value
};

// Lets gtest print a case by its id rather than as raw struct bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.id; }

// Edges are shown by the expected results. A layer takes 1 to 256. An item of a list of two takes
// 1, but not 2 or -1. A colour takes 0 to 255 whatever Takes says. above and below exclude the
// limit, between excludes both ends, and range includes them.
const Case kCases[] = {
    {"a layer, the first", ZR_DEFFILE_INTEGER, "1", Takes::layer(), true},
    {"a layer, the last", ZR_DEFFILE_INTEGER, "256", Takes::layer(), true},
    {"a layer, 0", ZR_DEFFILE_INTEGER, "0", Takes::layer(), false},
    {"a layer past the last", ZR_DEFFILE_INTEGER, "257", Takes::layer(), false},
    {"an item, the last of two", ZR_DEFFILE_INTEGER, "1", Takes::itemOf(2), true},
    {"an item past the list", ZR_DEFFILE_INTEGER, "2", Takes::itemOf(2), false},
    {"an item before the list", ZR_DEFFILE_INTEGER, "-1", Takes::itemOf(2), false},
    {"a colour, black", ZR_DEFFILE_COLOR, "0", Takes::anything(), true},
    {"a colour, the last of the table", ZR_DEFFILE_COLOR, "255", Takes::anything(), true},
    {"a colour past the table, whatever the key declares", ZR_DEFFILE_COLOR, "99999999", Takes::anything(), false},
    {"a colour before the table", ZR_DEFFILE_COLOR, "-5", Takes::anything(), false},
    {"a positive length, 0", ZR_DEFFILE_REAL, "0", Takes::above(0), false},
    {"a positive length, the least", ZR_DEFFILE_REAL, "1e-300", Takes::above(0), true},
    {"at least 1, 1", ZR_DEFFILE_INTEGER, "1", Takes::atLeast(1), true},
    {"at least 1, 0", ZR_DEFFILE_INTEGER, "0", Takes::atLeast(1), false},
    {"below a limit, the limit", ZR_DEFFILE_REAL, "-1e-10", Takes::below(-1e-10), false},
    {"below a limit, under it", ZR_DEFFILE_REAL, "-2e-10", Takes::below(-1e-10), true},
    {"between, the lower end", ZR_DEFFILE_REAL, "0", Takes::between(0, 180), false},
    {"between, the upper end", ZR_DEFFILE_REAL, "180", Takes::between(0, 180), false},
    {"between, inside", ZR_DEFFILE_REAL, "179.999", Takes::between(0, 180), true},
    {"a range, its ends", ZR_DEFFILE_REAL, "76.2", Takes::range(0, 76.2), true},
    {"a range, past its end", ZR_DEFFILE_REAL, "76.3", Takes::range(0, 76.2), false},
    {"anything, a huge number", ZR_DEFFILE_REAL, "99999999", Takes::anything(), true},
    {"text that is no number", ZR_DEFFILE_INTEGER, "abc", Takes::anything(), false},
};

class WizDefaults : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { host::resetSession(); }
};

TEST_P(WizDefaults, AValueOutsideItsFieldReadsAsAKeyWithoutAValue) {
  const Case& c = GetParam();
  // The value is read from the session's customer defaults under one fixed key.
  host::session().customerDefaults["ZR_TEST_KEY"] = c.text;
  if (c.type == ZR_DEFFILE_REAL) {
    // Seeded with -7, a value no taken case reads, so a refused read that still wrote would be
    // caught.
    double value = -7.0;
    EXPECT_EQ(tessun::readDefault(nullptr, "ZR_TEST_KEY", c.type, &value, c.takes), c.read);
    if (!c.read) {
      EXPECT_EQ(value, -7.0) << "a refused value is written";
    }
    // The defaultReal fallback must come back, -7, exactly when the read is refused.
    EXPECT_EQ(tessun::defaultReal("ZR_TEST_KEY", -7.0, c.takes) != -7.0, c.read);
  } else {
    int value = -7;
    EXPECT_EQ(tessun::readDefault(nullptr, "ZR_TEST_KEY", c.type, &value, c.takes), c.read);
    if (!c.read) {
      EXPECT_EQ(value, -7) << "a refused value is written";
    }
    // Colours are read through defaultColour, which takes no Takes; its range is its own.
    const int builtIn = c.type == ZR_DEFFILE_COLOR ? tessun::defaultColour("ZR_TEST_KEY", -7)
                                                   : tessun::defaultInteger("ZR_TEST_KEY", -7, c.takes);
    EXPECT_EQ(builtIn != -7, c.read);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, WizDefaults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           // Keeps only letters and digits of the id, since gtest test names may
                           // not hold spaces or commas.
                           for (const char* c = info.param.id; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace wiz_defaults_test
