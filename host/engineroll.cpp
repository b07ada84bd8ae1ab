// Host engine-roll services: the roll-file reader, the engine objects of an
// envelope, the facet vertices of bodies and assemblies, and the points
// list of the engine's extreme points.
#include "host/engineroll.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/clearance.h"
#include "host/internal/engineroll.h"
#include "host/internal/numbers.h"
#include "host/internal/error.h"
#include "host/internal/filesystem.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace {

// One load case: a name and nine numbers, stored in order as the origin, the x point and the y
// point (see the copies in host::readRollFile).
struct RollCase {
  std::string name;
  double values[9];
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A whole field as a finite decimal number.
bool rollNumber(const std::string& field, double* value) {
  // The character filter rejects input that strtod would also take, such as "inf", "nan", hex and
  // leading blanks. strtod must then use up the whole field and give a finite value without
  // ERANGE. For example, "1e999" passes the filter but is rejected here.
  if (field.empty()) return false;
  for (char c : field)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return false;
  // errno is cleared so that an ERANGE left over from an earlier call is not read as this field's.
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
  // The fields are read from the end, so the name may contain blanks: "front mount 0 0 0 1 0 0 0 1
  // 0" gives the name "front mount". values[8] is filled first.
  for (int k = 8; k >= 0; --k) {
    while (end > first && isBlank(line[end - 1])) --end;
    std::size_t start = end;
    while (start > first && !isBlank(line[start - 1])) --start;
    // start == end when the line runs out before nine fields, so a line with fewer numbers is no
    // load case.
    if (start == end || !rollNumber(line.substr(start, end - start), &out->values[k])) return false;
    end = start;
  }
  while (end > first && isBlank(line[end - 1])) --end;
  out->name = line.substr(first, end - first);
  // A line of only nine numbers leaves an empty name and fails, as does a name over
  // ENGINE_ROLL_MAX_NAME.
  if (out->name.empty() || out->name.size() > ENGINE_ROLL_MAX_NAME) return false;
  for (char c : out->name)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
  return true;
}

// The load cases of a roll file's text; false when it is no roll file.
bool parseRoll(const std::string& text, std::vector<RollCase>* cases) {
  // Any bad line rejects the whole text, not just that line. Only non-comment lines count towards
  // ENGINE_ROLL_MAX_CASES; one more case than that fails.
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
    // For the last line without a newline, nl is the text's size and at passes the end. A text
    // ending in '\n' adds no empty final line.
    at = nl + 1;
  }
  return true;
}

}  // namespace

// The outputs are reset before the fault check, so they hold the "could not read" state of count
// -1 whatever follows.
void ENGINE_ROLL_extract_displace_data(const char* roll_file, char*** names, ENGINE_ROLL_points_p** points,
                                       int* count) {
  *names = nullptr;
  *points = nullptr;
  *count = -1;
  host::fault("ENGINE_ROLL_extract_displace_data", false);
  host::readRollFile(roll_file, names, points, count);
}

// count stays -1 for a null path, a file that does not open, or a read error. It is 0 for a file
// over ENGINE_ROLL_MAX_BYTES, a text that is no roll file, or one with only comments. Otherwise it
// is the number of cases, with the names and the point records each in host memory (SM_alloc).
void host::readRollFile(const char* roll_file, char*** names, ENGINE_ROLL_points_p** points, int* count) {
  *names = nullptr;
  *points = nullptr;
  *count = -1;
  if (!roll_file) return;
  std::ifstream in(roll_file, std::ios::binary);
  if (!in) return;
  std::string text;
  char buffer[4096];
  // The last read fails on a partial block, but gcount() still reports its bytes, so they are
  // appended before the loop ends.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // The size is checked after every block, so reading stops soon after the limit instead of
    // loading the whole file.
    if (text.size() > ENGINE_ROLL_MAX_BYTES) {
      *count = 0;
      return;
    }
  }
  // A stream error leaves count at -1, since it is set to 0 only after this check.
  if (in.bad()) return;
  *count = 0;
  std::vector<RollCase> cases;
  if (!parseRoll(text, &cases) || cases.empty()) return;
  const std::size_t n = cases.size();
  *names = static_cast<char**>(SM_alloc(n * sizeof(char*)));
  *points = static_cast<ENGINE_ROLL_points_p*>(SM_alloc(n * sizeof(ENGINE_ROLL_points_p)));
  for (std::size_t i = 0; i < n; ++i) {
    (*names)[i] = SM_string_copy(cases[i].name.c_str());
    // Each case gets its own allocated record; the array holds pointers to them.
    ENGINE_ROLL_points_p p = static_cast<ENGINE_ROLL_points_p>(SM_alloc(sizeof(ENGINE_ROLL_points_s)));
    std::memcpy(p->origin, cases[i].values, 3 * sizeof(double));
    std::memcpy(p->x_point, cases[i].values + 3, 3 * sizeof(double));
    std::memcpy(p->y_point, cases[i].values + 6, 3 * sizeof(double));
    (*points)[i] = p;
  }
  *count = static_cast<int>(n);
}

// ---- engine objects ------------------------------------------------------------

namespace {

// Returns null for no tags, otherwise a host-memory copy the caller frees.
tag_t* hostTags(const std::vector<tag_t>& tags) {
  if (tags.empty()) return nullptr;
  auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
  std::memcpy(out, tags.data(), tags.size() * sizeof(tag_t));
  return out;
}

// A tag that names nothing counts as no component.
bool isComponent(tag_t tag) {
  const host::Entity* o = host::viewObject(tag);
  return o && o->type == host::kTypeComponent;
}

// A text as a rule-language string literal: quotes and backslashes escaped.
std::string stringLiteral(const std::string& text) {
  // For example, a"b becomes "a\"b", with its quotes.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// Keeps the input order within each group; tags that name nothing go to the others.
int ZR_EVEWIZ_get_eveobj_tags(int count, const tag_t* objects, int* componentCount, tag_t** components,
                              int* otherCount, tag_t** others) {
  *componentCount = *otherCount = 0;
  *components = *others = nullptr;
  if (int rc = host::fault("ZR_EVEWIZ_get_eveobj_tags", true)) return rc;
  std::vector<tag_t> a, b;
  for (int i = 0; i < count; ++i) (isComponent(objects[i]) ? a : b).push_back(objects[i]);
  *componentCount = static_cast<int>(a.size());
  *otherCount = static_cast<int>(b.size());
  *components = hostTags(a);
  *others = hostTags(b);
  return 0;
}

// Components are listed by quoted name and other objects by tag number. For example, component eng
// and object 42 give {"eng"} and {42}; no objects give "{}". The size > 1 test puts a comma before
// every entry but the first.
int ZR_EVEWIZ_generate_envelope_obj_chain(int count, const tag_t* objects, char** comps, char** objs) {
  *comps = *objs = nullptr;
  if (int rc = host::fault("ZR_EVEWIZ_generate_envelope_obj_chain", true)) return rc;
  std::string c = "{", o = "{";
  for (int i = 0; i < count; ++i) {
    const host::Entity* e = host::viewObject(objects[i]);
    if (e && e->type == host::kTypeComponent) {
      c += (c.size() > 1 ? "," : "") + stringLiteral(e->name);
    } else {
      o += (o.size() > 1 ? "," : "") + std::to_string(objects[i]);
    }
  }
  *comps = SM_string_copy((c + "}").c_str());
  *objs = SM_string_copy((o + "}").c_str());
  return 0;
}

// csys holds the origin, then the unit x axis towards x_point, then the unit y axis from y_point
// with its part along x removed. For example, origin 0, x_point (2,0,0) and y_point (1,3,0) give x
// (1,0,0), d 1, y (0,3,0) and unit y (0,1,0).
void host::loadCaseFrame(const ENGINE_ROLL_points_s& p, double csys[9]) {
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) {
    x[k] = p.x_point[k] - p.origin[k];
    y[k] = p.y_point[k] - p.origin[k];
  }
  const double lx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  double d = 0;
  if (lx > 0)
    for (int k = 0; k < 3; ++k) d += (x[k] /= lx) * y[k];
  for (int k = 0; k < 3; ++k) y[k] -= d * x[k];
  const double ly = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
  for (int k = 0; k < 3; ++k) csys[k] = p.origin[k];
  // A missing x axis, or a y point on the x line (within a relative tolerance), falls back to the
  // absolute x and y axes at the origin.
  if (lx <= 0 || ly <= 1e-12 * lx) {
    const double flat[6] = {1, 0, 0, 0, 1, 0};
    for (int k = 0; k < 6; ++k) csys[3 + k] = flat[k];
    return;
  }
  for (int k = 0; k < 3; ++k) {
    csys[3 + k] = x[k];
    csys[6 + k] = y[k] / ly;
  }
}

// Builds a row-major 4x4 matrix that carries a point fixed in the from frame to the same place
// relative to the to frame. R = To * From^T, where the frames' axes are the columns and z = x
// cross y, and t = o_to - R o_from. Identical frames give the identity; moving only the origin by
// (5,0,0) gives R identity and t (5,0,0).
void host::loadCaseMotion(const ENGINE_ROLL_points_s& from, const ENGINE_ROLL_points_s& to, double m[16]) {
  // x' = To (Fr^T (x - o_from)) + o_to, with the frames' axes as columns.
  double a[9], b[9];
  host::loadCaseFrame(from, a);
  host::loadCaseFrame(to, b);
  auto axes = [](const double f[9], double out[3][3]) {
    const double* x = f + 3;
    const double* y = f + 6;
    const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    for (int k = 0; k < 3; ++k) {
      out[0][k] = x[k];
      out[1][k] = y[k];
      out[2][k] = z[k];
    }
  };
  double fa[3][3], fb[3][3];
  axes(a, fa);
  axes(b, fb);
  for (int r = 0; r < 3; ++r) {
    // t starts at the to frame's origin and loses R's row times the from origin, one column at a
    // time.
    double t = b[r];
    for (int c = 0; c < 3; ++c) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += fb[k][r] * fa[k][c];
      m[r * 4 + c] = v;
      t -= v * a[c];
    }
    m[r * 4 + 3] = t;
  }
  m[12] = m[13] = m[14] = 0;
  m[15] = 1;
}

// points must not be null; it is dereferenced without a check.
int ZR_EVEWIZ_create_reference_csys(const ENGINE_ROLL_points_s* points, double csys[9]) {
  if (int rc = host::fault("ZR_EVEWIZ_create_reference_csys", true)) return rc;
  host::loadCaseFrame(*points, csys);
  return 0;
}

// ---- facet vertices ---------------------------------------------------------------

namespace {

constexpr int kNotABody = 660002;
constexpr int kPrototypeNotLoaded = 641004;

// The placement of an occurrence's prototype by the components it lies
// in (each component's rotation, rows the axes, then its translation, from
// the innermost out) as one transform: p' = r p + t, r by rows.
void placementByComponents(tag_t component, double r[9], double t[3]) {
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::copy(identity, identity + 9, r);
  std::fill(t, t + 3, 0.0);
  std::vector<tag_t> seen;
  while (component != NULL_TAG && std::find(seen.begin(), seen.end(), component) == seen.end()) {
    seen.push_back(component);
    const host::Entity* c = host::viewObject(component);
    if (!c) return;
    double rc[9];
    std::copy(identity, identity + 9, rc);
    // Only data of exactly nine numbers is taken as the rotation's rows; anything else leaves the
    // identity.
    if (c->data.size() == 9) std::copy(c->data.begin(), c->data.end(), rc);
    // q = pos + rc^T p: the component's axes are the rows of rc.
    double r2[9], t2[3];
    for (int k = 0; k < 3; ++k) {
      t2[k] = c->pos[k] + rc[k] * t[0] + rc[3 + k] * t[1] + rc[6 + k] * t[2];
      for (int j = 0; j < 3; ++j) r2[3 * k + j] = rc[k] * r[j] + rc[3 + k] * r[3 + j] + rc[6 + k] * r[6 + j];
    }
    std::copy(r2, r2 + 9, r);
    std::copy(t2, t2 + 3, t);
    component = c->partOccurrence;
  }
}

// Appends "x y z" with six decimals, as "%.6f %.6f %.6f\n" writes it.
void appendVertexLine(const double p[3], std::string* out) {
  char text[3 * 340];
  char* at = text;
  for (int k = 0; k < 3; ++k) {
    // to_chars in fixed format with precision 6 gives the digits %.6f would, 1.5 as "1.500000",
    // and it does not depend on the locale.
    const std::to_chars_result r = std::to_chars(at, text + sizeof text - 1, p[k], std::chars_format::fixed, 6);
    at = r.ptr;
    *at++ = k < 2 ? ' ' : '\n';
  }
  out->append(text, static_cast<std::size_t>(at - text));
}

// Writes one body's mesh vertices; a body occurrence its prototype's,
// placed. The text goes out in blocks, the body is never copied. Returns 0
// or the code of the failure.
int writeBodyVertices(const host::Entity& body, int* written, CFI_file_p file) {
  // A plain body writes its own mesh unplaced. A body occurrence writes its prototype's mesh,
  // placed by its chain of components.
  const host::Entity* mesh = &body;
  double r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, t[3] = {0, 0, 0};
  const bool placed = body.occurrenceOf != NULL_TAG;
  if (placed) {
    mesh = host::viewObject(body.occurrenceOf);
    if (!mesh) return kPrototypeNotLoaded;
    placementByComponents(body.partOccurrence, r, t);
  }
  // Text is flushed whenever the block reaches 1 << 16 = 65536 bytes, which bounds memory for
  // large meshes.
  constexpr std::size_t kBlock = 1 << 16;
  std::string block;
  block.reserve(kBlock + 1024);
  const std::vector<double>& v = mesh->meshVertices;
  // The vertices are read as consecutive xyz triples; one or two trailing coordinates are ignored.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    double p[3] = {v[i], v[i + 1], v[i + 2]};
    if (placed)
      for (int k = 0; k < 3; ++k) p[k] = t[k] + r[3 * k] * v[i] + r[3 * k + 1] * v[i + 1] + r[3 * k + 2] * v[i + 2];
    appendVertexLine(p, &block);
    // The counter is shared across bodies by the callers, and it already counts lines of a block
    // whose write may still fail.
    ++*written;
    if (block.size() >= kBlock) {
      if (!host::cfiWrite(file, block)) return CFI_ERR_FILE;
      block.clear();
    }
  }
  if (!block.empty() && !host::cfiWrite(file, block)) return CFI_ERR_FILE;
  return 0;
}

bool isSolidBody(const host::Entity* e) {
  return e && e->type == host::kTypeSolid && e->subtype == host::kSolidBody;
}

}  // namespace

// Stops at the first object that is not a solid body, with 660002. Vertices of earlier objects
// stay written and counted.
int ask_obj_facet_vertices(int count, const tag_t* objects, int* vertexCount, CFI_file_p file) {
  *vertexCount = 0;
  if (int rc = host::fault("ask_obj_facet_vertices", true)) return rc;
  for (int i = 0; i < count; ++i) {
    const host::Entity* body = host::viewObject(objects[i]);
    if (!isSolidBody(body)) return kNotABody;
    if (int rc = writeBodyVertices(*body, vertexCount, file)) return rc;
  }
  return 0;
}

int ask_assembly_facet_vertices(tag_t occurrence, int* vertexCount, CFI_file_p file) {
  *vertexCount = 0;
  if (int rc = host::fault("ask_assembly_facet_vertices", true)) return rc;
  const host::Entity* component = host::viewObject(occurrence);
  // Only a component occurrence is accepted; its part's objects are searched for the bodies it
  // holds.
  if (!component || component->type != host::kTypeComponent) return 630001;
  const host::Part* part = host::findPart(component->part);
  if (!part) return 630001;
  std::vector<const host::Entity*> bodies;
  for (const auto& [tag, o] : part->objects) {
    // Only body occurrences are taken; prototypes themselves, with no occurrenceOf, are skipped.
    if (!isSolidBody(&o) || o.occurrenceOf == NULL_TAG) continue;
    // The body lies in the component or in a component below it.
    std::vector<tag_t> seen;
    // Walks up the body's components until it meets `occurrence`. A tag that names nothing or one
    // seen before ends the walk without taking the body.
    for (tag_t c = o.partOccurrence; c != NULL_TAG && std::find(seen.begin(), seen.end(), c) == seen.end();) {
      if (c == occurrence) {
        bodies.push_back(&o);
        break;
      }
      seen.push_back(c);
      const host::Entity* up = host::viewObject(c);
      c = up ? up->partOccurrence : NULL_TAG;
    }
  }
  for (const host::Entity* body : bodies)
    if (int rc = writeBodyVertices(*body, vertexCount, file)) return rc;
  return 0;
}

// ---- points list -----------------------------------------------------------------------

namespace host {

// Returns the temporary directory plus "/eve_points_list.dat", or an empty string when the
// directory cannot be had. The directory string is freed after use.
std::string pointsListPath() {
  char* directory = nullptr;
  if (CFI_ask_temporary_directory(&directory) != 0 || !directory) return "";
  std::string path = std::string(directory) + "/eve_points_list.dat";
  SM_free(directory);
  return path;
}

bool readPointsFile(const std::string& path, std::vector<double>* xyz) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    double p[3];
    char tail = 0;
    // The trailing %c catches extra text: "1 2 3" gives 3 and passes, "1 2 3 x" gives 4 and "1 2"
    // gives 2, and both of those fail. Blanks after the third number do not count.
    if (std::sscanf(line.c_str(), "%lf %lf %lf %c", &p[0], &p[1], &p[2], &tail) != 3) return false;
    for (double v : p)
      if (!std::isfinite(v)) return false;
    xyz->insert(xyz->end(), p, p + 3);
  }
  return !in.bad();
}

}  // namespace host

namespace {

// Writes points to the points-list file through a file written beside it.
int writePointsFile(const double* xyz, std::size_t count) {
  // The file name comes from host::pointsListPath, so writers and readers share one path.
  const std::string path = host::pointsListPath();
  if (path.empty()) return CFI_ERR_FILE;
  std::string text;
  char line[200];
  for (std::size_t i = 0; i < count; ++i) {
    // %.17g keeps enough digits to read each double back exactly.
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    text += line;
  }
  return host::replaceFile(path, text) ? 0 : CFI_ERR_FILE;
}

// Points from through to - 1, as "{point(x, y, z), ...}"; an empty range gives "{}".
std::string pointListLiteral(const std::vector<double>& xyz, std::size_t from, std::size_t to) {
  std::string out = "{";
  for (std::size_t i = from; i < to; ++i) {
    const double p[3] = {xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
    out += (i > from ? ", " : "") + std::string("point(") + host::fixedText(p[0]) + ", " + host::fixedText(p[1]) +
           ", " + host::fixedText(p[2]) + ")";
  }
  return out + "}";
}

// Index 0 is the bare name and the others are suffixed: "pl", "pl_1", "pl_2".
std::string listPartName(const std::string& list, int i) { return i == 0 ? list : list + "_" + std::to_string(i); }

// The value of a dynamic rule of the work part's root; null when none.
const std::string* rootRuleValue(const std::string& name) {
  const host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return nullptr;
  for (const host::RuleInstance& r : p->rules)
    if (r.ruleClass.empty() && host::sameName(r.name, name) && !r.params.empty()) return &r.params[0].value;
  return nullptr;
}

}  // namespace

// The second and fourth arguments are not used. A negative count, or points missing for a positive
// count, gives CFI_ERR_FILE; a count of 0 writes an empty file.
int ZR_EVE_save_sampling_points(int count, int, const double* points, void*) {
  if (int rc = host::fault("ZR_EVE_save_sampling_points", true)) return rc;
  if (count < 0 || (count > 0 && !points)) return CFI_ERR_FILE;
  return writePointsFile(points, static_cast<std::size_t>(count));
}

int ZR_EVE_ask_points_list_filename(char** name) {
  *name = nullptr;
  if (int rc = host::fault("ZR_EVE_ask_points_list_filename", true)) return rc;
  const std::string path = host::pointsListPath();
  if (path.empty()) return CFI_ERR_FILE;
  *name = SM_string_copy(path.c_str());
  return 0;
}

int ZR_EVE_store_points_list_into_rl(const char* file, const char* listName, char** newName) {
  *newName = nullptr;
  if (int rc = host::fault("ZR_EVE_store_points_list_into_rl", true)) return rc;
  std::vector<double> xyz;
  if (!file || !host::readPointsFile(file, &xyz)) return CFI_ERR_FILE;
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return 630002;
  std::string name = listName && *listName ? listName : "";
  // With no name given, takes the first eve_points_listN for which neither that rule nor its
  // _count rule exists.
  if (name.empty())
    for (int n = 1; name.empty(); ++n) {
      const std::string candidate = "eve_points_list" + std::to_string(n);
      if (!host::findRule(p->tag, candidate) && !host::findRule(p->tag, candidate + "_count")) name = candidate;
    }
  int oldParts = 0;
  // A missing or unparsable old count, or one that is not an integer, reads as 0, so no old parts
  // are erased.
  if (const std::string* old = rootRuleValue(name + "_count")) {
    try {
      const host::RuleValue v = host::parseRuleLiteral(*old);
      if (v.kind == host::RuleValue::kInteger) oldParts = static_cast<int>(v.integer);
    } catch (const Corvane::Error::Exception&) {
    }
  }
  const std::size_t n = xyz.size() / 3;
  // The points are split into rules of ZR_EVE_POINTS_PER_RULE, at least one. If that were 100, 250
  // points would give name, name_1 and name_2 with 100, 100 and 50 points; no points give one rule
  // "{}".
  const int parts = std::max(1, static_cast<int>((n + ZR_EVE_POINTS_PER_RULE - 1) / ZR_EVE_POINTS_PER_RULE));
  for (int i = 0; i < parts; ++i) {
    const std::size_t from = static_cast<std::size_t>(i) * ZR_EVE_POINTS_PER_RULE;
    const std::size_t to = std::min(n, from + ZR_EVE_POINTS_PER_RULE);
    if (int rc = host::setRootRule(listPartName(name, i), pointListLiteral(xyz, from, std::max(from, to)))) return rc;
  }
  // Parts beyond the new count that the old count listed are erased; old 5, new 3 erases name_3
  // and name_4.
  for (int i = parts; i < oldParts; ++i) host::eraseRootRule(listPartName(name, i));
  // The count is written after every part, so a failure part way leaves the old count in place.
  if (int rc = host::setRootRule(name + "_count", std::to_string(parts))) return rc;
  *newName = SM_string_copy(name.c_str());
  return 0;
}

int ZR_EVEWIZ_save_points_list_file_from_rl(const char* instancePath, int partCount, int, char** file) {
  *file = nullptr;
  if (int rc = host::fault("ZR_EVEWIZ_save_points_list_file_from_rl", true)) return rc;
  std::string param;
  const host::RuleInstance* inst = host::readRulePath(instancePath ? instancePath : "", &param);
  // The path must name an instance, not one of its parameters, or 620002 is returned.
  if (!inst || !param.empty()) return 620002;
  std::vector<double> xyz;
  // An instance without points_list_attri_name gives no points, and an empty points file is still
  // written.
  if (const std::string* listed = host::ruleValue(*inst, "points_list_attri_name")) {
    std::string list;
    try {
      list = host::parseRuleLiteral(*listed).text;
    } catch (const Corvane::Error::Exception& e) {
      return e.askCode();
    }
    for (int i = 0; i < partCount; ++i) {
      const std::string* value = rootRuleValue(listPartName(list, i));
      // Each of partCount parts, name, name_1 and so on, must exist (620002) and be a list of
      // points only (620004).
      if (!value) return 620002;
      host::RuleValue v;
      try {
        v = host::parseRuleLiteral(*value);
      } catch (const Corvane::Error::Exception& e) {
        return e.askCode();
      }
      if (v.kind != host::RuleValue::kList) return 620004;
      for (const host::RuleValue& item : v.items) {
        if (item.kind != host::RuleValue::kPoint) return 620004;
        xyz.insert(xyz.end(), item.xyz, item.xyz + 3);
      }
    }
  }
  if (int rc = writePointsFile(xyz.data(), xyz.size() / 3)) return rc;
  *file = SM_string_copy(host::pointsListPath().c_str());
  return 0;
}
