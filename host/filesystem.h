// Host file services: the session's temporary directory, unique file names
// and full file paths by host file type.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Host file types the plug-in uses, each with its extension: XML ".xml",
// definition files ".def".
enum { CFI_TYPE_XML = 181, CFI_TYPE_DEF = 182 };

// model: a unique file name (no directory, no extension); host memory.
[[nodiscard]] int CFI_create_unique_filename(char** name);
// The session's temporary directory (created when first asked, under
// $TMPDIR or /tmp; removed with its contents when the session ends); host
// memory.
[[nodiscard]] int CFI_ask_temporary_directory(char** directory);
// compute: a full path from a directory, a name and a file type's extension.
[[nodiscard]] int CFI_merge_filespec(const char* directory, const char* name, int fileType, char** path);
// compute: whether a path ends in the extension of a file type (any case).
bool CFI_is_file_of_type(const char* path, int fileType);
// compute: the path with the file type's extension added; host memory.
// Returns 0, or 650005 for a type without an extension (*path untouched).
[[nodiscard]] int CFI_add_type_extension(const char* path, int fileType, char** withExtension);
// compute: whether a file exists (*exists 1 or 0). Returns 0, or the code of
// an armed fault (fault name "CFI_ask_file_exist").
[[nodiscard]] int CFI_ask_file_exist(const char* path, int* exists);
// compute: whether an existing file may be written (*writable 1 or 0): its
// owner's write permission is set and the session may write it.
// Returns 0, or the code of an armed fault (fault name
// "CFI_ask_file_write_permission").
[[nodiscard]] int CFI_ask_file_write_permission(const char* path, int* writable);

// model: the host's file-protection service: makes a file readable and
// writable for its owner. `who`, `mode` and `flag` are the host's
// protection values and are recorded only: this host never grants group or
// world write, and takes it away from a file that has it (the other
// permission bits stay). A symbolic link is refused, never followed.
// Returns 0; 650004 for a path that is no regular file (missing, a folder,
// a symbolic link), 650001 when the permissions cannot be changed, or an
// armed fault's code (fault name "CFI_modify_file_protection").
[[nodiscard]] int CFI_modify_file_protection(const char* path, int who, int mode, int flag);

// The host's text-file writer: a file opened for writing, replacing what it
// held, written line by line and closed.
struct TEXT_file_s;
typedef TEXT_file_s* TEXT_file_p;
// model: opens a text file for writing; *file null on failure. Returns 0,
// 650001 when the file cannot be opened, or the code of an armed fault
// (fault name "TEXT_open_for_write").
[[nodiscard]] int TEXT_open_for_write(const char* path, TEXT_file_p* file);
// model: writes one line (a line feed follows it). Returns 0, 650001 when it
// cannot be written, or an armed fault's code ("TEXT_write_line").
[[nodiscard]] int TEXT_write_line(TEXT_file_p file, const char* line);
// model: closes the file and records it in the transcript ({"text_file":
// path}); a null file is ignored. Returns 0, 650001 when what was written
// does not reach the file, or an armed fault's code ("TEXT_close"); the file
// is closed either way.
[[nodiscard]] int TEXT_close(TEXT_file_p file);

// The host's plain files (CFI): a text file opened to read or to write,
// read a line or a block at a time; the full names the plug-in makes for
// them.
struct CFI_file_s;
typedef CFI_file_s* CFI_file_p;
enum { CFI_READ = 1, CFI_WRITE = 2 };
// The longest full file name the file services take (characters).
enum { CFI_MAX_PATH = 256 };
// Errors of the plain files: a file that cannot be opened, read, written
// or deleted; a name that is empty or longer than CFI_MAX_PATH.
enum { CFI_ERR_FILE = 650001, CFI_ERR_NAME = 650006 };
// compute: the directory with the path delimiter "/" appended (unchanged
// when it ends in one); host memory. Returns 0, CFI_ERR_NAME for a null or
// empty directory (*path null), or an armed fault's code (fault name
// "CFI_append_delimiter").
[[nodiscard]] int CFI_append_delimiter(const char* directory, char** path);
// model: opens a file to read (CFI_READ) or to write it anew (CFI_WRITE);
// *file null on a failure. Returns 0, CFI_ERR_NAME for a null or empty
// name or one longer than CFI_MAX_PATH, CFI_ERR_FILE when it cannot be
// opened, or an armed fault's code (fault name "CFI_open_file").
[[nodiscard]] int CFI_open_file(const char* path, int mode, CFI_file_p* file);
// compute: the next line of a file opened to read, without its line end,
// in host memory; null at the end of the file. Returns 0, CFI_ERR_FILE for
// a file not opened to read or a read that fails, or an armed fault's code
// (fault name "CFI_read_line"), each with *line null.
[[nodiscard]] int CFI_read_line(CFI_file_p file, char** line);
// compute: the next bytes of a file opened to read, up to `size` of them,
// into the caller's `buffer` (no line ends removed, no terminating null);
// *count is how many, 0 at the end of the file. A reader of a large file
// reads it so, a block at a time into a buffer it keeps, where
// CFI_read_line would make a host string of every line. Returns 0,
// CFI_ERR_FILE for a file not opened to read, a size below 1 or a read
// that fails, or an armed fault's code (fault name "CFI_read_chars"), each
// with *count 0.
[[nodiscard]] int CFI_read_chars(CFI_file_p file, char* buffer, int size, int* count);
// model: closes a file (a null file is fine); it is closed whatever the
// result. Returns 0, CFI_ERR_FILE when what was written did not reach the
// file, or an armed fault's code (fault name "CFI_close_file").
[[nodiscard]] int CFI_close_file(CFI_file_p file);
// model: deletes a file. Returns 0 (also for a file that is not there),
// CFI_ERR_FILE when it cannot be deleted, or an armed fault's code (fault
// name "CFI_delete_file").
[[nodiscard]] int CFI_delete_file(const char* path);
// compute: a full name split into its directory (with the delimiter, ""
// for none) and its file name; host memory each. Returns 0, or CFI_ERR_NAME
// for a null name.
[[nodiscard]] int CFI_split_filespec(const char* path, char** directory, char** name);
// compute: a file name without its directory and its last extension; host
// memory. Returns 0, or CFI_ERR_NAME for a null name.
[[nodiscard]] int CFI_get_simple_name(const char* path, char** simple);

// stand-in: the value of an environment variable the session gives
// ("env"), null when it is unset. The text stays valid while the session
// keeps the variable.
const char* ZR_ask_env_value(const char* name);
// stand-in: the same value under the name the environment service gives it.
const char* ENV_translate_variable(const char* name);
