// Host engine-roll services: the roll-file reader.
#include "host/engineroll.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/clearance.h"
#include "host/internal/error.h"
#include "host/memory.h"

namespace {

struct RollCase {
  std::string name;
  double values[9];
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A whole field as a finite decimal number.
bool rollNumber(const std::string& field, double* value) {
  if (field.empty()) return false;
  for (char c : field)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(field.c_str(), &end);
  if (end != field.c_str() + field.size() || errno == ERANGE || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// One line of a roll file: false when it is no load case and no comment.
// `skip` is set for a comment or blank line.
bool rollLine(std::string line, RollCase* out, bool* skip) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  *skip = first == line.size() || line[first] == '#';
  if (*skip) return true;
  // The fields from the end: nine numbers, then the name is what is left.
  std::size_t end = line.size();
  for (int k = 8; k >= 0; --k) {
    while (end > first && isBlank(line[end - 1])) --end;
    std::size_t start = end;
    while (start > first && !isBlank(line[start - 1])) --start;
    if (start == end || !rollNumber(line.substr(start, end - start), &out->values[k])) return false;
    end = start;
  }
  while (end > first && isBlank(line[end - 1])) --end;
  out->name = line.substr(first, end - first);
  if (out->name.empty() || out->name.size() > ENGINE_ROLL_MAX_NAME) return false;
  for (char c : out->name)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
  return true;
}

// The load cases of a roll file's text; false when it is no roll file.
bool parseRoll(const std::string& text, std::vector<RollCase>* cases) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    RollCase c{};
    bool skip = false;
    if (!rollLine(text.substr(at, nl - at), &c, &skip)) return false;
    if (!skip) {
      if (cases->size() == ENGINE_ROLL_MAX_CASES) return false;
      cases->push_back(std::move(c));
    }
    at = nl + 1;
  }
  return true;
}

}  // namespace

void ENGINE_ROLL_extract_displace_data(const char* roll_file, char*** names, ENGINE_ROLL_points_p** points,
                                       int* count) {
  *names = nullptr;
  *points = nullptr;
  *count = -1;
  host::fault("ENGINE_ROLL_extract_displace_data", false);
  host::readRollFile(roll_file, names, points, count);
}

void host::readRollFile(const char* roll_file, char*** names, ENGINE_ROLL_points_p** points, int* count) {
  *names = nullptr;
  *points = nullptr;
  *count = -1;
  if (!roll_file) return;
  std::ifstream in(roll_file, std::ios::binary);
  if (!in) return;
  std::string text;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > ENGINE_ROLL_MAX_BYTES) {
      *count = 0;
      return;
    }
  }
  if (in.bad()) return;
  *count = 0;
  std::vector<RollCase> cases;
  if (!parseRoll(text, &cases) || cases.empty()) return;
  const std::size_t n = cases.size();
  *names = static_cast<char**>(SM_alloc(n * sizeof(char*)));
  *points = static_cast<ENGINE_ROLL_points_p*>(SM_alloc(n * sizeof(ENGINE_ROLL_points_p)));
  for (std::size_t i = 0; i < n; ++i) {
    (*names)[i] = SM_string_copy(cases[i].name.c_str());
    ENGINE_ROLL_points_p p = static_cast<ENGINE_ROLL_points_p>(SM_alloc(sizeof(ENGINE_ROLL_points_s)));
    std::memcpy(p->origin, cases[i].values, 3 * sizeof(double));
    std::memcpy(p->x_point, cases[i].values + 3, 3 * sizeof(double));
    std::memcpy(p->y_point, cases[i].values + 6, 3 * sizeof(double));
    (*points)[i] = p;
  }
  *count = static_cast<int>(n);
}
