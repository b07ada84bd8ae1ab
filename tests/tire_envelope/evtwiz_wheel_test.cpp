// The wheel options step's rim list from the defaults file that
// KZ_ZR_DEFAULTS_FILE names, in both unit systems, with values of any
// length, and the value limit of the rim diameter and shift.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace evtwiz_wheel_test {

std::string defaultsFile(const std::string& text) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("evtwiz_wheel_" + std::to_string(::getpid()) + ".def")).string();
  std::ofstream(path, std::ios::binary) << text;
  host::session().env["KZ_ZR_DEFAULTS_FILE"] = path;
  return path;
}

struct RimCase {
  const char* name;
  std::string file;
  bool inch;
  bool read;
  std::vector<std::string> entries;
  std::vector<double> sizes;
  bool fewer;
};

std::vector<RimCase> rimCases() {
  std::string longName(400, 'R');
  std::string manyNames, manySizes;
  for (int i = 0; i < 60; ++i) {
    manyNames += (i ? "," : "") + std::string("Rim ") + std::to_string(i);
    manySizes += (i ? ", " : "") + std::to_string(300 + i);
  }
  std::vector<std::string> manyEntries;
  std::vector<double> manyValues;
  for (int i = 0; i < 60; ++i) {
    manyEntries.push_back("Rim " + std::to_string(i));
    manyValues.push_back(300 + i);
  }
  manyEntries.push_back("Custom");
  return {
      {"three rims, millimetres",
       "ZR_TE_STANDARD_NAMES = 13 inch,14 inch  ,15 inch\nZR_TE_STANDARD_SIZES_MU = 330.2, 355.6\t381\n"
       "ZR_TE_STANDARD_SIZES_EU = 13 14 15\n",
       false, true, {"13 inch", "14 inch", "15 inch", "Custom"}, {330.2, 355.6, 381}, false},
      {"three rims, inches", "ZR_TE_STANDARD_NAMES=A,B,C\nZR_TE_STANDARD_SIZES_MU=1 2 3\nZR_TE_STANDARD_SIZES_EU=13,14,15\n",
       true, true, {"A", "B", "C", "Custom"}, {13, 14, 15}, false},
      {"fewer sizes than names", "ZR_TE_STANDARD_NAMES A,B\nZR_TE_STANDARD_SIZES_MU 400\n", false, true,
       {"A", "Custom"}, {400}, true},
      {"no sizes key of the units", "ZR_TE_STANDARD_NAMES A,B\nZR_TE_STANDARD_SIZES_MU 400 500\n", true, false,
       {"Custom"}, {}, false},
      {"no names key", "# no rims\nZR_TE_STANDARD_SIZES_MU 400\n", false, false, {"Custom"}, {}, false},
      {"a name of 400 characters", "ZR_TE_STANDARD_NAMES " + longName + ",B\nZR_TE_STANDARD_SIZES_MU 400,500\n",
       false, true, {longName, "B", "Custom"}, {400, 500}, false},
      {"sixty rims", "ZR_TE_STANDARD_NAMES " + manyNames + "\nZR_TE_STANDARD_SIZES_MU " + manySizes + "\n", false,
       true, manyEntries, manyValues, false},
  };
}

TEST(EvtwizWheel, TheRimListComesFromTheDefaultsFileOfTheUnits) {
  for (const RimCase& c : rimCases()) {
    SCOPED_TRACE(c.name);
    host::resetSession();
    const std::string path = defaultsFile(c.file);
    std::vector<std::string> entries;
    std::vector<double> sizes;
    bool fewer = true;
    EXPECT_EQ(ZR_EVTWIZ_read_rim_list(c.inch, &entries, &sizes, &fewer), c.read);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(fewer, c.fewer);
    std::remove(path.c_str());
  }
  host::resetSession();
}

TEST(EvtwizWheel, WithoutADefaultsFileTheListIsCustomAlone) {
  host::resetSession();
  host::session().customerDefaults["ZR_TE_STANDARD_NAMES"] = "A";
  host::session().customerDefaults["ZR_TE_STANDARD_SIZES_MU"] = "400";
  std::vector<std::string> entries;
  std::vector<double> sizes;
  bool fewer = false;
  // Without KZ_ZR_DEFAULTS_FILE the session's own defaults are read.
  EXPECT_TRUE(ZR_EVTWIZ_read_rim_list(false, &entries, &sizes, &fewer));
  EXPECT_EQ(entries, (std::vector<std::string>{"A", "Custom"}));
  host::session().env["KZ_ZR_DEFAULTS_FILE"] = "/nonexistent/tire.def";
  EXPECT_FALSE(ZR_EVTWIZ_read_rim_list(false, &entries, &sizes, &fewer));
  EXPECT_EQ(entries, (std::vector<std::string>{"Custom"}));
  EXPECT_TRUE(sizes.empty());
  host::resetSession();
}

TEST(EvtwizWheel, RimDiameterAndShiftLieWithinZeroAndTwentyFiveInches) {
  struct Limit {
    double value;
    bool inch, ok;
  };
  for (const Limit& c : {Limit{0, false, true}, Limit{635, false, true}, Limit{635.01, false, false},
                         Limit{700, false, false}, Limit{-0.1, false, false}, Limit{25, true, true},
                         Limit{25.01, true, false}, Limit{381, true, false}}) {
    SCOPED_TRACE(std::to_string(c.value) + (c.inch ? " inch" : " mm"));
    EXPECT_EQ(ZR_EVTWIZ_wheel_value_ok(c.value, c.inch), c.ok);
  }
  EXPECT_EQ(ZR_EVTWIZ_wheel_range_message(false), "Enter a value between 0.0 and 635.0 mm.");
  EXPECT_EQ(ZR_EVTWIZ_wheel_range_message(true), "Enter a value between 0.0 and 25.0 inch.");
}

}  // namespace evtwiz_wheel_test
