// The whole text of a file, for tests of every suite that check what was
// written ("" when the file cannot be read).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testutil {

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testutil
