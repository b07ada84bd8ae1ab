// The emulator's own side of host/filesystem.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/filesystem.h"

#include <cstdio>
#include <string>

// A plain file of the host's file services.
struct CFI_file_s {
  std::FILE* file = nullptr;
  int mode = CFI_READ;
  bool failed = false;
};

namespace host {
// model: writes a text to a file opened to write; false (and the file
// marked failed) when it cannot.
bool cfiWrite(CFI_file_p file, const std::string& text);
// model: removes a session's temporary directory with its contents; does
// nothing for "". Never throws: sessions end in destructors.
void removeTemporaryDirectory(const std::string& directory) noexcept;

// The most the host reads whole of a session or saved part file.
constexpr std::uintmax_t kMaxReadBytes = std::uintmax_t{64} << 20;
// compute: reads a regular file of at most `limit` bytes whole. Returns ""
// with the text, or why it cannot ("is not a regular file" for a folder, a
// device or a pipe, which would never end or block; "cannot be read"; "is
// larger than N bytes").
std::string readRegularFile(const std::string& path, std::string* text, std::uintmax_t limit = kMaxReadBytes);

// A file written under a temporary name beside its own and renamed over it
// once complete: a link planted at the name is replaced, never followed, and
// a write that fails leaves what the name held.
class FileBeside {
 public:
  explicit FileBeside(const std::string& path);
  ~FileBeside();  // removes the temporary file unless it was put in place
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;
  std::FILE* file() const { return file_; }  // null when it could not be made
  // Closes the file and, when `keep` and everything reached it, renames it
  // over the name. Returns whether the file is now in place.
  bool finish(bool keep);

 private:
  std::string path_, temporary_;
  std::FILE* file_ = nullptr;
};
// model: writes `text` to `path` through a FileBeside; false when it cannot.
bool replaceFile(const std::string& path, const std::string& text);
}  // namespace host
