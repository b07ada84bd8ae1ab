// Host file services.
#include "host/filesystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "host/error.h"
#include "host/memory.h"
#include "host/session.h"

int CFI_create_unique_filename(char** name) {
  if (int rc = host::fault("CFI_create_unique_filename", true)) return rc;
  char text[32];
  std::snprintf(text, sizeof text, "cadhost_%04d", host::session().nextUniqueFile++);
  *name = SM_string_copy(text);
  return 0;
}

int CFI_ask_temporary_directory(char** directory) {
  host::Session& s = host::session();
  if (s.tempDir.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/cadhost-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return 650001;
    s.tempDir = buf.data();
  }
  *directory = SM_string_copy(s.tempDir.c_str());
  return 0;
}

int CFI_merge_filespec(const char* directory, const char* name, int fileType, char** path) {
  std::string p = std::string(directory ? directory : "") + "/" + (name ? name : "");
  if (fileType == CFI_TYPE_XML) p += ".xml";
  *path = SM_string_copy(p.c_str());
  return 0;
}

namespace host {

void removeTemporaryDirectory(const std::string& directory) noexcept {
  if (directory.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

}  // namespace host
