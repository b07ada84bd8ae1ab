// The routines the tire envelope and engine roll wizards share.
#include "tire_envelope/zr_evtwiz_shared.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>

#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"

// A null `tags` or a count of 0 or less ends the loop before any entry is read, so the answer is
// false.
bool ZR_is_tag_in_list(const tag_t* tags, int count, tag_t tag) {
  for (int i = 0; tags && i < count; ++i)
    if (tags[i] == tag) return true;
  return false;
}

void ZR_EVTWIZ_draw_intro_lines(Corvane::WIZARD_step* step, MT_item_s* items, int position) {
  const char** lines = nullptr;
  int count = 0;
  step->askIntro(&lines, &count);
  // Every step of the two wizards is made with two introduction lines.
  for (int i = 0; i < 2; ++i) {
    // A line the step lacks (a count below 2 or a null entry) still gets an empty label, so both
    // positions are always filled and `items` must hold position + 1; a count of 1 gives lines[0],
    // then "".
    addMtLabel(items, position + i, i < count && lines[i] ? lines[i] : "");
    items[position + i].intro = true;
  }
}

void ZR_EVTWIZ_no_child_objects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
}

double ZR_zone_step_show_default(MT_dialog_p dialog, int item) {
  const double value = mtAskItem(dialog, item)->dvalue;
  // The step's item offset places this step's items within the dialog; a dialog without a step
  // uses offset 0, so the fifth item is item 4.
  const int offset = dialog->step ? WIZ_get_item_offset(dialog->step) : 0;
  if (MT_item_s* component = mtAskItem(dialog, offset + 4)) component->dvalue = value;
  return value;
}

void ZR_EVTWIZ_free_values(double* values) { SM_free(values); }

namespace {

// The protection values the host's service takes for "readable and
// writable"; this library's files are never opened to others.
constexpr int kWorkFileWho = 79;
constexpr int kWorkFileMode = 13107;

void workFileError(const char* line1, const std::string& line2) {
  const char* lines[] = {line1, line2.c_str()};
  mtErrorDialog("Work File", lines, line2.empty() ? 1 : 2);
}

}  // namespace

bool ZR_EVTWIZ_create_work_file(const char* stem, int* counter, std::string* path) {
  path->clear();
  const char* folder = ZR_ask_env_value("KZII_TMP_DIR");
  if (!folder || !*folder) {
    workFileError("The environment variable KZII_TMP_DIR is not set.",
                  "It names the folder of the motion's work files.");
    return false;
  }
  std::string directory = folder;
  // The check above makes the value non-empty, which back() needs.
  if (directory.back() != '/') directory += '/';
  // Each try is one name; a name already taken (by anything: a file, a
  // folder, a link) moves on to the next number.
  for (bool numbered = false;; numbered = true) {
    std::string name = directory + stem;
    // The first pass tries the bare stem; later passes take numbers from *counter. Example: stem
    // "spindle", *counter 0, spindle.txt taken: spindle_0.txt is tried and *counter becomes 1.
    if (numbered) {
      // Stopping at INT_MAX keeps the increment from overflowing; the loop then ends in the
      // every-name-taken dialog.
      if (*counter == INT_MAX) break;
      name += "_" + std::to_string((*counter)++);
    }
    name += ".txt";
    if (name.size() > ZR_EVTWIZ_MAX_WORK_PATH) {
      workFileError("The work file path is longer than 256 characters:", name);
      return false;
    }
    // O_CREAT with O_EXCL fails with EEXIST when the name is in use, a dangling link included, so
    // nothing existing is reused; the new file is closed at once and only its name kept.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
      ::close(fd);
      *path = name;
      return true;
    }
    // Any other failure stops the search instead of trying more numbers.
    if (errno != EEXIST) {
      workFileError("Cannot create the work file:", name);
      return false;
    }
  }
  workFileError("Cannot create the work file: every name is taken in", directory);
  return false;
}

std::FILE* ZR_EVTWIZ_open_work_file(const char* path, bool append) {
  if (!path || !*path) return nullptr;
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path, flags, S_IRUSR | S_IWUSR);
  if (fd < 0) return nullptr;
  struct stat info;
  // Anything but a regular file, such as a folder or a pipe, is refused after opening and its
  // descriptor closed.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // The stdio mode matches the open flags; when fdopen fails no FILE owns the descriptor, so it is
  // closed here.
  std::FILE* file = ::fdopen(fd, append ? "a" : "w");
  if (!file) ::close(fd);
  return file;
}

void ZR_EVTWIZ_report_unwritable_file(const char* title, const char* path) {
  const char* lines[] = {"Cannot write file:", path ? path : ""};
  mtErrorDialog(title, lines, 2);
}

void ZR_EVTWIZ_make_file_writable(const char* path) {
  if (int rc = CFI_modify_file_protection(path, kWorkFileWho, kWorkFileMode, 0)) ERROR_raise(rc);
}

std::string ZR_EVTWIZ_with_part_ending(const std::string& name) {
  if (name.size() >= 4) {
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Example: "rim.PRT" is returned unchanged in its own case, while "rim.pr" becomes
    // "rim.pr.prt".
    if (end == ".prt") return name;
  }
  return name + ".prt";
}
