// The suspension template point file reader: lines to points, points to the
// template's slots, the presence and Y-sign checks, and the store into the
// module's template record only when every check passed.
#include "tire_envelope/zr_evtwiz_template_points.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/memory.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace {

// The named template points by kind, in slot order; null for the points
// the presence check leaves out.
const char* const kTplMacphersonNames[] = {
    "Bottom of strut", "LCA Ball",   "Outer Drive joint",  "Inner Drive joint",   "Wheel Centerline",
    "Tierod outer",    "Tierod inner", "Strut mount center", "LCA bushing - front", "LCA bushing - rear"};
const char* const kTplSlaNames[] = {"LCA Ball Joint",      "LCA bushing - front", "LCA bushing - rear",
                                    "UCA BAll Joint",      "UCA bushing - front", "UCA bushing - rear",
                                    "Lower Shock center",  "Upper Shock center",  "Wheel centerline",
                                    "Outer Drive Joint",   "Tierod outer",        "Tierod inner",
                                    "Inner Drive Joint"};
const char* const kTplFiveLinkNames[] = {"LCA Front Bushing",    "LCA Rear Bushing",    "UCA Front Bushing",
                                         "UCA Rear Bushing",     "Lower Shock Center",  "Upper Shock Center",
                                         "Lower Bumper Center",  "Upper Bumper Center", "Wheel Center Pointer",
                                         "Track Inner",          "Opposite track inner"};

int tplNamedCount(int kind) {
  switch (kind) {
    case 0: return 10;
    case 1:
    case 2: return 13;
    case 3: return 11;
    default: return 0;
  }
}

const char* tplPointName(int kind, int n) {
  if (n < 1 || n > tplNamedCount(kind)) return nullptr;
  if (kind == 0) return kTplMacphersonNames[n - 1];
  if (kind == 3) return kTplFiveLinkNames[n - 1];
  return kTplSlaNames[n - 1];
}

bool tplIsBlank(char c) { return c == ' ' || c == '\t'; }

// Removes trailing white space (the line end included).
void tplTrimEnd(char* field) {
  std::size_t length = std::strlen(field);
  while (length > 0 && (field[length - 1] == ' ' || field[length - 1] == '\t' || field[length - 1] == '\n' ||
                        field[length - 1] == '\r' || field[length - 1] == '\v' || field[length - 1] == '\f'))
    field[--length] = '\0';
}

int tplReadInt(const char* text) {
  errno = 0;
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

struct TplNumbered {
  double xyz[3];
  int sequence;
};

// The collections of one read.
struct TplPoints {
  TplNumbered numbered[ZR_EVTWIZ_TEMPLATE_MAX_POINTS];
  int numNumbered = 0;
  double unnumbered[ZR_EVTWIZ_TEMPLATE_MAX_POINTS][3];
  int numUnnumbered = 0;
};

// Reads the file's point lines into the collections: 0 at the end of the
// file, else the error that ended the reading.
int tplReadLines(std::FILE* file, TplPoints& points) {
  char line[ZR_EVTWIZ_TEMPLATE_LINE_SIZE + 1];
  while (std::fgets(line, sizeof line, file)) {
    if (line[0] == '\0') return ZR_EVTWIZ_TEMPLATE_MISSING_VALUE;
    double xyz[3];
    bool numbered = false;
    int sequence = -1;
    const int parsed = ZR_EVTWIZ_parse_template_point_line(line, xyz, &numbered, &sequence);
    if (parsed == ZR_EVTWIZ_TEMPLATE_COMMENT) continue;
    if (parsed != 0) return parsed;
    if (numbered) {
      if (points.numNumbered == ZR_EVTWIZ_TEMPLATE_MAX_POINTS) return ZR_EVTWIZ_TEMPLATE_TOO_MANY_POINTS;
      TplNumbered& entry = points.numbered[points.numNumbered++];
      std::memcpy(entry.xyz, xyz, sizeof xyz);
      entry.sequence = sequence;
    } else {
      if (points.numUnnumbered == ZR_EVTWIZ_TEMPLATE_MAX_POINTS) return ZR_EVTWIZ_TEMPLATE_TOO_MANY_POINTS;
      std::memcpy(points.unnumbered[points.numUnnumbered++], xyz, sizeof xyz);
    }
  }
  return 0;
}

// The repeat check over the numbered points in read order; a read error is
// reported after the first numbered point that is not repeated.
int tplCheckNumbers(const TplPoints& points, int readResult) {
  for (int i = 0; i < points.numNumbered; ++i) {
    for (int j = 0; j < points.numNumbered; ++j)
      if (j != i && points.numbered[j].sequence == points.numbered[i].sequence)
        return ZR_EVTWIZ_TEMPLATE_REPEATED_NUMBER;
    if (readResult != 0) return readResult;
  }
  return readResult;
}

double* tplNewPoint(const double xyz[3]) {
  auto* point = static_cast<double*>(SM_alloc(3 * sizeof(double)));
  std::memcpy(point, xyz, 3 * sizeof(double));
  return point;
}

bool tplIsZero(const double* p) { return p[0] * p[0] + p[1] * p[1] + p[2] * p[2] <= 1e-20; }

}  // namespace

int ZR_EVTWIZ_template_slot_count(int kind) {
  switch (kind) {
    case 0: return 15;
    case 1:
    case 2: return 18;
    case 3: return 13;
    default: return 0;
  }
}

int ZR_EVTWIZ_template_dialog_point_count(int kind) {
  switch (kind) {
    case 0:
    case 3: return 10;
    case 1:
    case 2: return 13;
    default: return 0;
  }
}

double* ZR_EVTWIZ_template_point(int kind, int n) {
  if (n < 1 || n > ZR_EVTWIZ_template_slot_count(kind)) return nullptr;
  if (kind == 0) {
    sMacpherson_Suspension* r = ZR_EVTWIZ_ask_macpherson();
    double* const points[] = {r->bottom_of_strut,       r->ball_joint,            r->outer_drive_joint,
                              r->inner_drive_joint,     r->wheel_centerline,      r->tirerod_outer,
                              r->tirerod_inner,         r->strut_center,          r->bushing_front,
                              r->bushing_rear,          r->opposite_inner_joint,  r->upper_stabilizer_link,
                              r->lower_stabilizer_link, r->stabilizer_bushing,    r->opposite_bushing};
    return points[n - 1];
  }
  if (kind == 3) {
    sFiveLinkAxle_Suspension* r = ZR_EVTWIZ_ask_fivelink();
    double* const points[] = {r->front_bushing_lca,   r->rear_bushing_lca,    r->front_bushing_uca,
                              r->rear_bushing_uca,    r->shock_center_lower,  r->shock_center_upper,
                              r->bumper_center_lower, r->bumper_center_upper, r->wheel_centerline,
                              r->track_inner,         r->opposite_track_inner, r->opposite_bumper_lower,
                              r->opposite_bumper_upper};
    return points[n - 1];
  }
  sShortLongArm_Suspension* r = ZR_EVTWIZ_ask_sla();
  double* const points[] = {r->ball_joint_lower,      r->front_bushing_lower,   r->rear_bushing_lower,
                            r->ball_joint_upper,      r->front_bushing_upper,   r->rear_bushing_upper,
                            r->lower_shock_center,    r->upper_shock_center,    r->wheel_centerline,
                            r->outer_drive_joint,     r->tirerod_outer,         r->tirerod_inner,
                            r->inner_drive_joint,     r->opposite_inner_joint,  r->upper_stabilizer_link,
                            r->lower_stabilizer_link, r->stabilizer_bushing,    r->opposite_bushing};
  return points[n - 1];
}

bool ZR_EVTWIZ_template_point_is_opposite(int kind, int n) {
  if (kind == 0) return n == 11 || n == 15;
  if (kind == 1 || kind == 2) return n == 14 || n == 18;
  if (kind == 3) return n >= 11 && n <= 13;
  return false;
}

void ZR_EVTWIZ_cut_comment(char* line) {
  if (char* mark = std::strchr(line, '!')) *mark = '\0';
}

int ZR_EVTWIZ_parse_template_point_line(char* line, double point[3], bool* numbered, int* sequence) {
  ZR_EVTWIZ_cut_comment(line);
  *numbered = false;
  *sequence = -1;
  if (line[0] == '\0') return ZR_EVTWIZ_TEMPLATE_COMMENT;
  char* fields[4] = {};
  int count = 0;
  char* cursor = line;
  while (*cursor && count < 4) {
    while (tplIsBlank(*cursor)) ++cursor;
    if (!*cursor) break;
    fields[count++] = cursor;
    while (*cursor && !tplIsBlank(*cursor)) ++cursor;
    if (*cursor) *cursor++ = '\0';
  }
  if (count < 3) return ZR_EVTWIZ_TEMPLATE_MISSING_VALUE;
  for (int i = 0; i < count; ++i) tplTrimEnd(fields[i]);
  for (int i = 0; i < 3; ++i) point[i] = std::strtod(fields[i], nullptr);
  if (count == 4) {
    *numbered = true;
    *sequence = tplReadInt(fields[3]);
  }
  return 0;
}

int ZR_EVTWIZ_read_template_point_file(const char* path, int kind, int* slotCount, double*** slots) {
  *slotCount = 0;
  *slots = nullptr;
  std::FILE* file = path ? std::fopen(path, "r") : nullptr;
  if (!file) return ZR_EVTWIZ_TEMPLATE_NOT_OPENED;
  auto* points = new TplPoints;
  const int readResult = tplReadLines(file, *points);
  std::fclose(file);
  const int count = ZR_EVTWIZ_template_slot_count(kind);
  int result = tplCheckNumbers(*points, readResult);
  if (result == 0 && count == 0) result = ZR_EVTWIZ_TEMPLATE_NOT_OPENED;
  if (result == 0) {
    auto** list = static_cast<double**>(SM_alloc(static_cast<std::size_t>(count) * sizeof(double*)));
    int nextUnnumbered = 0;
    for (int n = 1; n <= count; ++n) {
      list[n - 1] = nullptr;
      for (int i = 0; i < points->numNumbered && !list[n - 1]; ++i)
        if (points->numbered[i].sequence == n) list[n - 1] = tplNewPoint(points->numbered[i].xyz);
      if (!list[n - 1] && nextUnnumbered < points->numUnnumbered)
        list[n - 1] = tplNewPoint(points->unnumbered[nextUnnumbered++]);
    }
    *slotCount = count;
    *slots = list;
  }
  delete points;
  return result;
}

void ZR_EVTWIZ_free_template_slots(int slotCount, double** slots) {
  if (!slots) return;
  for (int i = 0; i < slotCount; ++i) SM_free(slots[i]);
  SM_free(slots);
}

int ZR_EVTWIZ_find_missing_template_point(int kind, int slotCount, double* const* slots, char* name) {
  int result = 0;
  const int named = tplNamedCount(kind);
  for (int n = 1; n <= named; ++n) {
    if (n <= slotCount && slots[n - 1]) continue;
    std::snprintf(name, ZR_EVTWIZ_TEMPLATE_NAME_SIZE, "%s", tplPointName(kind, n));
    result = ZR_EVTWIZ_TEMPLATE_MISSING_POINT;
  }
  return result;
}

bool ZR_EVTWIZ_y_signs_agree(int count, const double* ys) {
  bool above = false, below = false;
  for (int i = 0; i < count; ++i) {
    above = above || ys[i] > 0.0;
    below = below || ys[i] < 0.0;
  }
  return !(above && below);
}

int ZR_EVTWIZ_load_template_points(const char* path, int kind, char* name) {
  int count = 0;
  double** slots = nullptr;
  int result = ZR_EVTWIZ_read_template_point_file(path, kind, &count, &slots);
  if (result == 0) result = ZR_EVTWIZ_find_missing_template_point(kind, count, slots, name);
  if (result == 0) {
    // Point 1 is present after the presence check; it chooses the side.
    const bool positive = slots[0][1] > 0.0;
    for (int n = 1; n <= count && result == 0; ++n) {
      if (!slots[n - 1] || ZR_EVTWIZ_template_point_is_opposite(kind, n)) continue;
      const double y = slots[n - 1][1];
      if (positive ? y < 0.0 : y > 0.0) result = ZR_EVTWIZ_TEMPLATE_Y_SIGN;
    }
  }
  if (result == 0) {
    for (int n = 1; n <= count; ++n)
      if (slots[n - 1]) std::memcpy(ZR_EVTWIZ_template_point(kind, n), slots[n - 1], 3 * sizeof(double));
    auto flag = [&](unsigned char& target, int n) {
      if (slots[n - 1]) target = tplIsZero(slots[n - 1]) ? 1 : 0;
    };
    if (kind == 0) {
      flag(ZR_EVTWIZ_ask_macpherson()->symmetic_inner_joint, 11);
      flag(ZR_EVTWIZ_ask_macpherson()->symmetic_bushing, 15);
    } else if (kind == 3) {
      flag(ZR_EVTWIZ_ask_fivelink()->symmetic_track_inner, 11);
      flag(ZR_EVTWIZ_ask_fivelink()->symmetic_bumper, 12);
      flag(ZR_EVTWIZ_ask_fivelink()->symmetic_bumper, 13);
    } else {
      flag(ZR_EVTWIZ_ask_sla()->symmetic_inner_joint, 14);
      flag(ZR_EVTWIZ_ask_sla()->symmetic_bushing, 18);
    }
  }
  ZR_EVTWIZ_free_template_slots(count, slots);
  return result;
}

const char* ZR_EVTWIZ_template_load_message(int code, const char* name, char* buffer) {
  switch (code) {
    case ZR_EVTWIZ_TEMPLATE_OK:
    case ZR_EVTWIZ_TEMPLATE_Y_SIGN: return nullptr;
    case ZR_EVTWIZ_TEMPLATE_NOT_OPENED: return "Fail to open the suspension point file, please check the file!";
    case ZR_EVTWIZ_TEMPLATE_MISSING_VALUE: return "Missing value for a point! Please check the format!";
    case ZR_EVTWIZ_TEMPLATE_REPEATED_NUMBER: return "Repeat sequence set found! Please check the format!";
    case ZR_EVTWIZ_TEMPLATE_MISSING_POINT:
      std::snprintf(buffer, ZR_EVTWIZ_TEMPLATE_NAME_SIZE, "Missing point: \"%s\" in file!", name ? name : "");
      return buffer;
    default: return "The suspension point file cannot be read. Please check the format!";
  }
}
