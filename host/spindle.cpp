// Host spindle-file services: the record reader and the whole-file readers.
#include "host/spindle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/memory.h"

namespace {

constexpr std::size_t kSpindleMaxLine = 4096;

// One line of the stream without its line feed (and carriage return); false
// at the end of the stream with nothing read. `tooLong` is set when the line
// held more than kSpindleMaxLine characters (the rest is dropped).
bool spindleReadLine(std::FILE* file, std::string* line, bool* tooLong) {
  line->clear();
  *tooLong = false;
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (line->size() < kSpindleMaxLine)
      line->push_back(static_cast<char>(c));
    else
      *tooLong = true;
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

bool spindleSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

bool spindleBlank(const std::string& line) {
  for (char c : line)
    if (!spindleSeparator(c) && c != '\r') return false;
  return true;
}

// A whole token as a finite number.
bool spindleNumber(const std::string& token, double* value) {
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(token.c_str(), &end);
  if (end == token.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// Whether a line ends the header: it begins with six "#" or more.
bool spindleHeaderEnd(const std::string& line) {
  return line.size() >= 6 && line.compare(0, 6, "######") == 0;
}

struct SpindleFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// readvalues without its fault point: the host's own reading.
int spindleReadRecord(std::FILE* file, int wanted, double* values, int* status) {
  *status = 0;
  if (!file) return -1;
  std::string line;
  bool tooLong = false;
  do {
    if (!spindleReadLine(file, &line, &tooLong)) return -1;
  } while (!tooLong && spindleBlank(line));
  if (tooLong) *status = 1;
  int count = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && spindleSeparator(line[at])) ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && !spindleSeparator(line[end])) ++end;
    double value = 0;
    if (count >= wanted || !spindleNumber(line.substr(at, end - at), &value)) {
      *status = 1;
      break;
    }
    values[count++] = value;
    at = end;
  }
  return count;
}

// The records of a spindle file, six numbers each; 0 or the reader's code.
int spindleReadAll(const char* path, std::vector<double>* records) {
  records->clear();
  // Only a regular file: a folder cannot be read, a pipe would block.
  std::unique_ptr<std::FILE, SpindleFileCloser> file;
  if (path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) file.reset(::fdopen(fd, "rb"));
    if (fd >= 0 && !file) ::close(fd);
  }
  if (!file) return 650004;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return 650004;
  const long size = std::ftell(file.get());
  if (size < 0) return 650004;
  if (size > SPINDLE_FILE_MAX_BYTES) return 650006;
  std::rewind(file.get());
  // The header, when the file has one; otherwise read from the start.
  std::string line;
  bool tooLong = false;
  bool header = false;
  while (spindleReadLine(file.get(), &line, &tooLong))
    if (spindleHeaderEnd(line)) {
      header = true;
      break;
    }
  if (!header) std::rewind(file.get());
  for (;;) {
    double values[6];
    int status = 0;
    const int read = spindleReadRecord(file.get(), 6, values, &status);
    if (read == -1) break;
    if (read != 6 || status != 0) return 650006;
    if (records->size() / 6 >= static_cast<std::size_t>(SPINDLE_FILE_MAX_RECORDS)) return 650006;
    records->insert(records->end(), values, values + 6);
  }
  return records->empty() ? 650006 : 0;
}

}  // namespace

int readvalues(std::FILE* file, int wanted, double* values, int* status) {
  *status = 0;
  if (int rc = host::fault("readvalues", true)) {
    *status = rc;
    return 0;
  }
  return spindleReadRecord(file, wanted, values, status);
}

int ZR_EVTWIZ_read_spindle_file(const char* path, int flag, int* count, double** spindle_points,
                                double** wheel_points) {
  (void)flag;
  *count = 0;
  *spindle_points = nullptr;
  *wheel_points = nullptr;
  if (int rc = host::fault("ZR_EVTWIZ_read_spindle_file", true)) return rc;
  std::vector<double> records;
  if (int rc = spindleReadAll(path, &records)) return rc;
  const std::size_t n = records.size() / 6;
  auto* spindle = static_cast<double*>(SM_alloc(n * 3 * sizeof(double)));
  auto* wheel = static_cast<double*>(SM_alloc(n * 3 * sizeof(double)));
  for (std::size_t i = 0; i < n; ++i) {
    std::memcpy(wheel + 3 * i, &records[6 * i], 3 * sizeof(double));
    std::memcpy(spindle + 3 * i, &records[6 * i + 3], 3 * sizeof(double));
  }
  *count = static_cast<int>(n);
  *spindle_points = spindle;
  *wheel_points = wheel;
  return 0;
}

int ZR_EVT_count_spindle_pts(const char* path, int* count) {
  *count = 0;
  if (int rc = host::fault("ZR_EVT_count_spindle_pts", true)) return rc;
  std::vector<double> records;
  if (int rc = spindleReadAll(path, &records)) return rc;
  *count = static_cast<int>(records.size() / 6);
  return 0;
}
