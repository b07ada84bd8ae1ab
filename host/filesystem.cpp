// Host file services.
#include "host/internal/filesystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <string>
#include <memory>
#include <system_error>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/memory.h"

// Each call takes the session counter and then increments it, so calls in one session get
// successive numbers. The number is padded to at least four digits: counter 7 gives "cadhost_0007"
// and 12345 gives "cadhost_12345". The 32-byte buffer holds the prefix plus any int.
int CFI_create_unique_filename(char** name) {
  // A nonzero code from host::fault is returned before the counter moves, so a faulted call uses
  // up no number.
  if (int rc = host::fault("CFI_create_unique_filename", true)) return rc;
  char text[32];
  std::snprintf(text, sizeof text, "cadhost_%04d", host::session().nextUniqueFile++);
  *name = SM_string_copy(text);
  return 0;
}

// The directory is created once and cached in the session's tempDir. Later calls return a copy of
// the cached path without touching the disk.
int CFI_ask_temporary_directory(char** directory) {
  host::Session& s = host::session();
  if (s.tempDir.empty()) {
    // An unset or empty TMPDIR falls back to /tmp. With TMPDIR set to "/var/tmp", the template is
    // "/var/tmp/cadhost-XXXXXX".
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/cadhost-XXXXXX";
    // mkdtemp rewrites the trailing Xs in place, so it gets a writable, null-terminated copy
    // rather than the string's own storage.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // On failure tempDir stays empty, so the next call tries to create the directory again.
    if (!mkdtemp(buf.data())) return 650001;
    s.tempDir = buf.data();
  }
  *directory = SM_string_copy(s.tempDir.c_str());
  return 0;
}

namespace {

// The extension of a file type, "" for a type without one.
std::string typeExtension(int fileType) {
  // Only the XML and DEF types have an extension. Every other value maps to "", which the callers
  // below treat as "no extension".
  switch (fileType) {
    case CFI_TYPE_XML: return ".xml";
    case CFI_TYPE_DEF: return ".def";
    default: return std::string();
  }
}

}  // namespace

int CFI_merge_filespec(const char* directory, const char* name, int fileType, char** path) {
  // Null arguments become empty strings and "/" is always inserted between them. Directory "/tmp",
  // name "a" and CFI_TYPE_XML give "/tmp/a.xml"; an unknown type adds nothing after the name.
  std::string p = std::string(directory ? directory : "") + "/" + (name ? name : "") + typeExtension(fileType);
  *path = SM_string_copy(p.c_str());
  return 0;
}

bool CFI_is_file_of_type(const char* path, int fileType) {
  const std::string extension = typeExtension(fileType);
  const std::size_t length = path ? std::strlen(path) : 0;
  // A type without an extension, a null path, or a path shorter than the extension is never of
  // that type.
  if (extension.empty() || length < extension.size()) return false;
  // Only the tail is compared, ignoring case: "Part.XML" is of CFI_TYPE_XML because its last four
  // characters match ".xml".
  return strcasecmp(path + length - extension.size(), extension.c_str()) == 0;
}

int CFI_add_type_extension(const char* path, int fileType, char** withExtension) {
  const std::string extension = typeExtension(fileType);
  // 650005 is returned before *withExtension is written, so the caller's pointer keeps its old
  // value. No check is made for an extension already present, so "a.xml" becomes "a.xml.xml".
  if (extension.empty()) return 650005;
  *withExtension = SM_string_copy((std::string(path ? path : "") + extension).c_str());
  return 0;
}

int CFI_ask_file_exist(const char* path, int* exists) {
  if (int rc = host::fault("CFI_ask_file_exist", true)) return rc;
  // Any stat failure reports 0, not only a missing file. A null path also reports 0, and the call
  // still returns 0.
  struct stat info;
  *exists = path && ::stat(path, &info) == 0 ? 1 : 0;
  return 0;
}

int CFI_ask_file_write_permission(const char* path, int* writable) {
  // Both tests must pass: the owner's S_IWUSR bit from stat, and access(W_OK) for the running
  // process.
  if (int rc = host::fault("CFI_ask_file_write_permission", true)) return rc;
  // A file whose owner may not write it counts as read-only, whoever asks.
  struct stat info;
  *writable = path && ::stat(path, &info) == 0 && (info.st_mode & S_IWUSR) && ::access(path, W_OK) == 0 ? 1 : 0;
  return 0;
}

int CFI_modify_file_protection(const char* path, int who, int mode, int flag) {
  (void)who;
  (void)mode;
  (void)flag;
  if (int rc = host::fault("CFI_modify_file_protection", true)) return rc;
  struct stat info;
  // lstat does not follow links. A symbolic link, a directory, a missing file or a null path each
  // gives 650004 before anything changes.
  if (!path || ::lstat(path, &info) != 0 || !S_ISREG(info.st_mode)) return 650004;
  // The other permission bits and the setuid, setgid and sticky bits are kept, group and world
  // write are dropped, and owner read and write are added. For example, 0664 becomes 0644, 0777
  // becomes 0755 and 0400 becomes 0600.
  const mode_t wanted = (info.st_mode & 07777 & ~static_cast<mode_t>(S_IWGRP | S_IWOTH)) | S_IRUSR | S_IWUSR;
  // Change the file that was looked at, not what a link put in its place
  // since: through a descriptor opened without following links when the
  // file can be read, else by its name once more checked.
  const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    struct stat opened;
    // The inode and device from fstat must equal those from the earlier lstat. A mismatch means
    // the name now leads to another file, which gives 650004 with nothing changed.
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == info.st_ino &&
                      opened.st_dev == info.st_dev;
    // fchmod runs only on a confirmed match, and the descriptor is closed before any of the
    // returns below.
    const bool changed = same && ::fchmod(fd, wanted) == 0;
    ::close(fd);
    if (!same) return 650004;
    return changed ? 0 : 650001;
  }
  // Only a refused open, such as for a file of mode 0200 the process cannot read, falls back to
  // chmod by name. Any other open error gives 650004, including the error O_NOFOLLOW raises on a
  // link.
  if (errno != EACCES) return 650004;
  // The name is checked again with lstat just before chmod, so a link or non-regular file placed
  // there since the first look still gives 650004.
  if (::lstat(path, &info) != 0 || !S_ISREG(info.st_mode)) return 650004;
  return ::chmod(path, wanted) == 0 ? 0 : 650001;
}

// The file is written beside its name and put in place when closed, so a
// write that failed leaves the file the name held before.
struct TEXT_file_s {
  // The FileBeside member is built from the same path, so the temporary file beside the target
  // exists as soon as the struct does.
  explicit TEXT_file_s(const std::string& p) : path(p), out(p) {}
  std::string path;
  host::FileBeside out;
  // failed is set by any failed or faulted write, and makes TEXT_close discard the temporary file
  // instead of renaming it.
  bool failed = false;
};

int TEXT_open_for_write(const char* path, TEXT_file_p* file) {
  *file = nullptr;
  if (int rc = host::fault("TEXT_open_for_write", true)) return rc;
  if (!path) return 650001;
  // If FileBeside could not create its temporary file, the unique_ptr frees the struct on return
  // and *file stays null.
  auto made = std::make_unique<TEXT_file_s>(path);
  // Past this check, ownership passes to the caller, who must give the pointer to TEXT_close both
  // to free it and to put the file in place.
  if (!made->out.file()) return 650001;
  *file = made.release();
  return 0;
}

int TEXT_write_line(TEXT_file_p file, const char* line) {
  // A faulted write still marks the file failed, so a later TEXT_close leaves the earlier file in
  // place rather than the partial text.
  if (int rc = host::fault("TEXT_write_line", true)) {
    if (file) file->failed = true;
    return rc;
  }
  if (!file) return 650001;
  // A null line writes an empty line. Each call adds exactly one '\n'.
  if (std::fputs(line ? line : "", file->out.file()) < 0 || std::fputc('\n', file->out.file()) == EOF) {
    file->failed = true;
    return 650001;
  }
  return 0;
}

int TEXT_close(TEXT_file_p file) {
  if (!file) return 0;
  // The unique_ptr frees the struct on every path. A temporary file that finish did not rename is
  // removed by FileBeside's destructor.
  std::unique_ptr<TEXT_file_s> closing(file);
  int rc = host::fault("TEXT_close", true);
  // finish runs before the fault code is returned, so the stream is closed in every case. keep is
  // false when the fault fired or any write failed, which drops the temporary file.
  const bool placed = closing->out.finish(rc == 0 && !closing->failed);
  if (rc) return rc;
  if (!placed) return 650001;
  // Only a file actually put in place is recorded.
  host::record({{"text_file", closing->path}});
  return 0;
}

int CFI_append_delimiter(const char* directory, char** path) {
  *path = nullptr;
  if (int rc = host::fault("CFI_append_delimiter", true)) return rc;
  // The empty check here is what makes out.back() below valid.
  if (!directory || !*directory) return CFI_ERR_NAME;
  std::string out = directory;
  // "a/b" becomes "a/b/", and "a/b/" is returned unchanged.
  if (out.back() != '/') out += '/';
  *path = SM_string_copy(out.c_str());
  return 0;
}

int CFI_open_file(const char* path, int mode, CFI_file_p* file) {
  *file = nullptr;
  if (int rc = host::fault("CFI_open_file", true)) return rc;
  // A path of exactly CFI_MAX_PATH characters is accepted; one of 257 characters gives
  // CFI_ERR_NAME.
  if (!path || !*path || std::strlen(path) > CFI_MAX_PATH) return CFI_ERR_NAME;
  if (mode != CFI_READ && mode != CFI_WRITE) return CFI_ERR_FILE;
  // Binary modes mean no newline translation. "wb" empties an existing file on open.
  std::FILE* f = std::fopen(path, mode == CFI_READ ? "rb" : "wb");
  if (!f) return CFI_ERR_FILE;
  *file = new CFI_file_s{f, mode, false};
  return 0;
}

int CFI_read_line(CFI_file_p file, char** line) {
  *line = nullptr;
  if (int rc = host::fault("CFI_read_line", true)) return rc;
  if (!file || !file->file || file->mode != CFI_READ) return CFI_ERR_FILE;
  std::string text;
  int c = 0;
  bool any = false;
  // Bytes are read one at a time until '\n' or end of file. The '\n' is consumed but not kept.
  while ((c = std::fgetc(file->file)) != EOF) {
    any = true;
    if (c == '\n') break;
    text += static_cast<char>(c);
  }
  // A read error returns before *line is set, so it stays null.
  if (std::ferror(file->file)) return CFI_ERR_FILE;
  // Reading nothing at all means end of file: 0 is returned with *line null. A last line without
  // '\n' still counts, and a bare "\n" gives "".
  if (!any) return 0;
  // One trailing carriage return is removed, so "abc\r\n" gives "abc".
  if (!text.empty() && text.back() == '\r') text.pop_back();
  *line = SM_string_copy(text.c_str());
  return 0;
}

int CFI_read_chars(CFI_file_p file, char* buffer, int size, int* count) {
  *count = 0;
  if (int rc = host::fault("CFI_read_chars", true)) return rc;
  if (!file || !file->file || file->mode != CFI_READ || !buffer || size < 1) return CFI_ERR_FILE;
  // fread may return fewer than size bytes. A count of 0 with no error means end of file, and the
  // buffer is never null-terminated.
  const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(size), file->file);
  if (std::ferror(file->file)) return CFI_ERR_FILE;
  *count = static_cast<int>(read);
  return 0;
}

int CFI_close_file(CFI_file_p file) {
  if (!file) return 0;
  std::unique_ptr<CFI_file_s> closing(file);
  const int rc = host::fault("CFI_close_file", true);
  // fclose runs even when the fault fired, so the stream is closed whatever is returned.
  const bool closed = std::fclose(closing->file) == 0;
  if (rc) return rc;
  // failed, set by host::cfiWrite on a short write, makes the close report CFI_ERR_FILE even when
  // fclose succeeds.
  return closed && !closing->failed ? 0 : CFI_ERR_FILE;
}

int CFI_delete_file(const char* path) {
  if (int rc = host::fault("CFI_delete_file", true)) return rc;
  if (!path || !*path) return CFI_ERR_NAME;
  // A file that is already gone counts as deleted. errno is read only after remove has failed.
  if (std::remove(path) != 0 && errno != ENOENT) return CFI_ERR_FILE;
  return 0;
}

int CFI_split_filespec(const char* path, char** directory, char** name) {
  *directory = nullptr;
  *name = nullptr;
  if (!path) return CFI_ERR_NAME;
  const std::string full = path;
  // The directory keeps its trailing slash. "/a/b/c.xml" splits into "/a/b/" and "c.xml", "c.xml"
  // into "" and "c.xml", and "/a/" into "/a/" and "".
  const std::size_t slash = full.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : full.substr(0, slash + 1);
  *directory = SM_string_copy(dir.c_str());
  *name = SM_string_copy(full.substr(dir.size()).c_str());
  return 0;
}

int CFI_get_simple_name(const char* path, char** simple) {
  *simple = nullptr;
  if (!path) return CFI_ERR_NAME;
  std::string leaf = path;
  const std::size_t slash = leaf.rfind('/');
  if (slash != std::string::npos) leaf.erase(0, slash + 1);
  // Only the last extension is removed, and a dot at position 0 is kept. "/a/b.tar.gz" gives
  // "b.tar", and "/a/.cfg" gives ".cfg".
  const std::size_t dot = leaf.rfind('.');
  if (dot != std::string::npos && dot > 0) leaf.erase(dot);
  *simple = SM_string_copy(leaf.c_str());
  return 0;
}

namespace host {

bool cfiWrite(CFI_file_p file, const std::string& text) {
  if (!file || !file->file || file->mode != CFI_WRITE) return false;
  // Only a file opened with CFI_WRITE takes text. A short write marks it failed, so CFI_close_file
  // later returns CFI_ERR_FILE.
  if (std::fwrite(text.data(), 1, text.size(), file->file) != text.size()) {
    file->failed = true;
    return false;
  }
  return true;
}

}  // namespace host

namespace host {

std::string readRegularFile(const std::string& path, std::string* text, std::uintmax_t limit) {
  std::error_code ec;
  // The result is "" on success, otherwise a phrase describing the problem. is_regular_file
  // follows links. A path that is missing or cannot be inspected gives "cannot be read".
  if (!std::filesystem::is_regular_file(path, ec)) {
    return std::filesystem::exists(path, ec) ? "is not a regular file" : "cannot be read";
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be read";
  // The size is checked before opening: with limit 1000, a 2000-byte file gives "is larger than
  // 1000 bytes" without being read.
  if (size > limit) return "is larger than " + std::to_string(limit) + " bytes";
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return "cannot be read";
  text->assign(static_cast<std::size_t>(size), '\0');
  // The buffer is sized from file_size. Probing for one more byte after a full read detects a file
  // that has grown since.
  const std::size_t got = std::fread(text->data(), 1, text->size(), in);
  // A file that grew since its size was taken is read up to the limit only.
  const bool more = got == text->size() && std::fgetc(in) != EOF;
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return "cannot be read";
  if (more) return "is larger than " + std::to_string(limit) + " bytes";
  // A file that shrank after its size was taken ends shorter, holding only the bytes actually
  // read.
  text->resize(got);
  return std::string();
}

FileBeside::FileBeside(const std::string& path) : path_(path) {
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".XXXXXX";
  // sizeof suffix counts the terminating null, so the vector becomes a terminated template such as
  // "out.txt.XXXXXX" for mkstemp.
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  const int fd = ::mkstemp(name.data());
  // Without a temporary file there is nothing to write to, and temporary_ stays empty, so the
  // destructor removes nothing.
  if (fd < 0) return;
  temporary_ = name.data();
  // Readable by others, as a file the user saved.
  ::fchmod(fd, 0644);
  file_ = ::fdopen(fd, "w");
  // If fdopen fails, the descriptor is closed and the created file removed, so no temporary file
  // is left behind.
  if (!file_) {
    ::close(fd);
    std::remove(temporary_.c_str());
    temporary_.clear();
  }
}

// For an object whose finish never ran or did not rename, the destructor closes the stream and
// deletes the temporary file, leaving the target untouched.
FileBeside::~FileBeside() {
  if (file_) std::fclose(file_);
  if (!temporary_.empty()) std::remove(temporary_.c_str());
}

// Flush and error state are taken before fclose so that an earlier write error is not lost. file_
// is cleared in every case so the destructor will not close it again. The rename happens only when
// keep, written and closed all hold.
bool FileBeside::finish(bool keep) {
  if (!file_) return false;
  const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!keep || !written || !closed || std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
  // Clearing temporary_ after a successful rename stops the destructor from deleting the file now
  // at the target path.
  temporary_.clear();
  return true;
}

bool replaceFile(const std::string& path, const std::string& text) {
  FileBeside out(path);
  if (!out.file()) return false;
  // A short write passes keep as false to finish, so the old file stays.
  const bool written = std::fwrite(text.data(), 1, text.size(), out.file()) == text.size();
  return out.finish(written);
}

void removeTemporaryDirectory(const std::string& directory) noexcept {
  // An empty name returns before remove_all is called. Errors go into the ignored error_code, so
  // nothing is thrown.
  if (directory.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

}  // namespace host
