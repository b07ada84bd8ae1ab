// Named defaults files: the plain "KEY = value" lines the customer-default
// reader serves for a named file, with remarks, either separator, the first
// line of a key, values of any length and the answer for a file that cannot
// be read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/defaults.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace defaults_file_test {

TEST(DefaultsFile, ANamedFileServesItsKeyLines) {
  host::resetSession();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("defaults_file_" + std::to_string(::getpid()) + ".def")).string();
  const std::string longValue(5000, 'x');
  std::ofstream(path) << "# tire envelope defaults\n"
                         "! another remark\n"
                         "\n"
                         "ZR_TE_LAYER = 42\n"
                         "ZR_TE_LAYER = 7\n"
                         "ZR_TE_LAYER_EXTRA 9\n"
                         "  ZR_TE_SHIFT_MU\t12.5  \n"
                         "ZR_TE_NAMES=A, B ,C\n"
                         "ZR_TE_LONG " + longValue + "\n"
                         "ZR_TE_EMPTY =\n";
  // The session's own defaults are not read for a named file.
  host::session().customerDefaults["ZR_TE_ONLY_SESSION"] = "1";
  int layer = 0;
  EXPECT_EQ(ZR_DEFFILE_read_value(path.c_str(), "ZR_TE_LAYER", ZR_DEFFILE_INTEGER, &layer), 0);
  EXPECT_EQ(layer, 42);
  EXPECT_EQ(ZR_DEFFILE_read_value(path.c_str(), "ZR_TE_LAYER_EXTRA", ZR_DEFFILE_INTEGER, &layer), 0);
  EXPECT_EQ(layer, 9);
  double shift = 0;
  EXPECT_EQ(ZR_DEFFILE_read_value(path.c_str(), "ZR_TE_SHIFT_MU", ZR_DEFFILE_REAL, &shift), 0);
  EXPECT_DOUBLE_EQ(shift, 12.5);
  for (const auto& [key, expected] : {std::pair<const char*, std::string>{"ZR_TE_NAMES", "A, B ,C"},
                                      {"ZR_TE_LONG", longValue},
                                      {"ZR_TE_EMPTY", ""}}) {
    SCOPED_TRACE(key);
    char* text = nullptr;
    ASSERT_EQ(ZR_DEFFILE_read_value(path.c_str(), key, ZR_DEFFILE_TEXT, &text), 0);
    EXPECT_EQ(std::string(text), expected);
    SM_free(text);
  }
  layer = -1;
  EXPECT_NE(ZR_DEFFILE_read_value(path.c_str(), "ZR_TE_ONLY_SESSION", ZR_DEFFILE_INTEGER, &layer), 0);
  EXPECT_NE(ZR_DEFFILE_read_value(path.c_str(), "ZR_TE", ZR_DEFFILE_INTEGER, &layer), 0);
  EXPECT_NE(ZR_DEFFILE_read_value(path.c_str(), "ZR_TE_NAMES", ZR_DEFFILE_INTEGER, &layer), 0);
  EXPECT_NE(ZR_DEFFILE_read_value("/nonexistent/tire.def", "ZR_TE_LAYER", ZR_DEFFILE_INTEGER, &layer), 0);
  EXPECT_EQ(layer, -1);
  std::remove(path.c_str());
  host::resetSession();
}

}  // namespace defaults_file_test
