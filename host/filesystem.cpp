// Host file services.
#include "host/filesystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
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

namespace {

// The extension of a file type, "" for a type without one.
std::string typeExtension(int fileType) {
  switch (fileType) {
    case CFI_TYPE_XML: return ".xml";
    case CFI_TYPE_DEF: return ".def";
    default: return std::string();
  }
}

}  // namespace

int CFI_merge_filespec(const char* directory, const char* name, int fileType, char** path) {
  std::string p = std::string(directory ? directory : "") + "/" + (name ? name : "") + typeExtension(fileType);
  *path = SM_string_copy(p.c_str());
  return 0;
}

bool CFI_is_file_of_type(const char* path, int fileType) {
  const std::string extension = typeExtension(fileType);
  const std::size_t length = path ? std::strlen(path) : 0;
  if (extension.empty() || length < extension.size()) return false;
  return strcasecmp(path + length - extension.size(), extension.c_str()) == 0;
}

int CFI_add_type_extension(const char* path, int fileType, char** withExtension) {
  const std::string extension = typeExtension(fileType);
  if (extension.empty()) return 650005;
  *withExtension = SM_string_copy((std::string(path ? path : "") + extension).c_str());
  return 0;
}

int CFI_ask_file_exist(const char* path, int* exists) {
  if (int rc = host::fault("CFI_ask_file_exist", true)) return rc;
  struct stat info;
  *exists = path && ::stat(path, &info) == 0 ? 1 : 0;
  return 0;
}

int CFI_ask_file_write_permission(const char* path, int* writable) {
  if (int rc = host::fault("CFI_ask_file_write_permission", true)) return rc;
  // A file whose owner may not write it counts as read-only, whoever asks.
  struct stat info;
  *writable = path && ::stat(path, &info) == 0 && (info.st_mode & S_IWUSR) && ::access(path, W_OK) == 0 ? 1 : 0;
  return 0;
}

struct TEXT_file_s {
  std::FILE* file = nullptr;
  std::string path;
};

int TEXT_open_for_write(const char* path, TEXT_file_p* file) {
  *file = nullptr;
  if (int rc = host::fault("TEXT_open_for_write", true)) return rc;
  std::FILE* out = path ? std::fopen(path, "w") : nullptr;
  if (!out) return 650001;
  *file = new TEXT_file_s{out, path};
  return 0;
}

int TEXT_write_line(TEXT_file_p file, const char* line) {
  if (int rc = host::fault("TEXT_write_line", true)) return rc;
  if (!file || std::fputs(line ? line : "", file->file) < 0 || std::fputc('\n', file->file) == EOF) return 650001;
  return 0;
}

int TEXT_close(TEXT_file_p file) {
  if (!file) return 0;
  const int failed = std::fclose(file->file);
  const std::string path = file->path;
  delete file;
  if (int rc = host::fault("TEXT_close", true)) return rc;
  host::record({{"text_file", path}});
  return failed ? 650001 : 0;
}

namespace host {

void removeTemporaryDirectory(const std::string& directory) noexcept {
  if (directory.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

}  // namespace host
