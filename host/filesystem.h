// Host file services: the session's temporary directory, unique file names
// and full file paths by host file type.
#pragma once

#include <string>

// Host file types the plug-in uses.
enum { CFI_TYPE_XML = 181 };

// model: a unique file name (no directory, no extension); host memory.
int CFI_create_unique_filename(char** name);
// The session's temporary directory (created when first asked, under
// $TMPDIR or /tmp; removed with its contents when the session ends); host
// memory.
int CFI_ask_temporary_directory(char** directory);
// compute: a full path from a directory, a name and a file type's extension.
int CFI_merge_filespec(const char* directory, const char* name, int fileType, char** path);
// stand-in: the value of an environment variable the session gives
// ("env"), null when it is unset. The text stays valid while the session
// keeps the variable.
const char* ZR_ask_env_value(const char* name);

namespace host {
// model: removes a session's temporary directory with its contents; does
// nothing for "". Never throws: sessions end in destructors.
void removeTemporaryDirectory(const std::string& directory) noexcept;
}  // namespace host
