// The file a fuzz target hands its input to, for readers that open a file
// by name: one file per process, rewritten for every input and removed when
// the fuzzer exits.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace fuzzing {

class InputFile {
 public:
  // A file /tmp/tessun_fuzz_NAME_PID.EXTENSION.
  InputFile(const char* name, const char* extension)
      : path_("/tmp/tessun_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()) + "." + extension) {}
  ~InputFile() { std::remove(path_.c_str()); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Replaces the file's bytes with the input and returns its path.
  const std::string& write(const std::uint8_t* data, std::size_t size) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path_;
  }

 private:
  const std::string path_;
};

}  // namespace fuzzing
