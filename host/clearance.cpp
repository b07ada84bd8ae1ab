// Host clearance analysis: datasets with their object lists, zones and
// configurations kept in the dataset object (so saved and undone with the
// part), the engine-roll service's displaced datasets, and the analysis
// that measures the bodies of the two lists against each other.
#include "host/clearance.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/engineroll.h"
#include "host/error.h"
#include "host/internal/clearance.h"
#include "host/internal/engineroll.h"
#include "host/internal/expr.h"
#include "host/internal/geometry.h"
#include "host/internal/motion.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/spindle.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/motion.h"

namespace {

// Keeps each clearance dataset's state as key/value properties on the dataset object. Object lists
// are stored as space-separated tags, zones as expression tags under "zone:<tag>" or
// "default_zone", configurations as a name, a tab and sixteen matrix numbers, and results as
// "interference" lines. Setters only write these properties. host::runClearanceAnalysis reads the
// lists, zones and configurations, builds world-space triangle meshes for each listed object,
// finds the nearest points between every pair, and writes one interference line per close or
// touching pair. The print and query calls re-parse those lines, so they report only what the last
// analysis run stored.
constexpr int kClrNoDataset = 630001;
constexpr int kClrNoPart = 630002;
constexpr int kClrNoObject = 630003;
constexpr int kClrNotListed = 630004;
constexpr int kClrNoLoadCase = 630005;

// Returns the entity only when it exists and has the clearance dataset type, so every caller can
// treat any other tag as kClrNoDataset.
host::Entity* clrDataset(tag_t dataset) {
  host::Entity* e = host::findObject(dataset);
  return e && e->type == ZR_TYPE_CLEARANCE_DATASET ? e : nullptr;
}

// A linear scan over a vector of pairs, where a key may occur more than once; only the first match
// is returned, so repeated keys such as "configuration" and "interference" are read by their own
// loops instead.
const std::string* clrProp(const host::Entity& e, const std::string& key) {
  for (const auto& [k, v] : e.properties)
    if (k == key) return &v;
  return nullptr;
}

// Overwrites the first entry with this key, or appends one, so keys written only through here stay
// single-valued.
void clrSetProp(host::Entity& e, const std::string& key, const std::string& value) {
  for (auto& [k, v] : e.properties)
    if (k == key) {
      v = value;
      return;
    }
  e.properties.emplace_back(key, value);
}

// Removes every entry with the key; used to clear a repeated key before a fresh set of entries is
// appended.
void clrDropProps(host::Entity& e, const std::string& key) {
  e.properties.erase(std::remove_if(e.properties.begin(), e.properties.end(),
                                    [&key](const auto& p) { return p.first == key; }),
                     e.properties.end());
}

// Parses whitespace-separated tags and stops at the first token that is not a number; a null
// pointer gives an empty list. Example: "12 7 40" gives {12, 7, 40}.
std::vector<tag_t> clrTags(const std::string* text) {
  std::vector<tag_t> tags;
  if (!text) return tags;
  std::istringstream in(*text);
  tag_t t = 0;
  while (in >> t) tags.push_back(t);
  return tags;
}

// The inverse of clrTags: {12, 7, 40} becomes "12 7 40", and an empty vector becomes an empty
// string.
std::string clrTagText(const std::vector<tag_t>& tags) {
  std::string text;
  for (tag_t t : tags) text += (text.empty() ? "" : " ") + std::to_string(t);
  return text;
}

// Every list number other than 1 maps to "list2", so callers check that the list is 1 or 2 before
// using it.
const char* clrListKey(int list) { return list == 1 ? "list1" : "list2"; }

// The output is cleared before the fault check, so any early return leaves it as NULL_TAG; a null
// name becomes an empty name.
int clrCreate(const char* call, tag_t part, const char* name, int kind, tag_t* dataset) {
  *dataset = NULL_TAG;
  if (int rc = host::fault(call, true)) return rc;
  if (!host::findPart(part)) return kClrNoDataset;
  // The host keeps a dataset's name in capitals.
  std::string upper = name ? name : "";
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  *dataset = host::addClearanceDataset(part, upper);
  host::Entity* e = host::findObject(*dataset);
  // The subtype marks the dataset as static or displaced; calls that handle configurations and
  // moving parts check it.
  e->subtype = kind;
  nlohmann::json event = {{"create_dataset", e->name}};
  if (kind == ZR_CLEARANCE_DISPLACED) event["displaced"] = true;
  host::record(event);
  return 0;
}

// True only for an existing object of the expression type.
bool clrIsExpression(tag_t tag) {
  const host::Entity* e = host::viewObject(tag);
  return e && e->type == host::kTypeExpression;
}

// The value of an expression object; 0 when it gives none.
double clrExpressionValue(tag_t expression) {
  const host::Entity* e = host::viewObject(expression);
  if (!e || e->type != host::kTypeExpression) return 0.0;
  host::Part* p = host::findPart(e->part);
  double value = 0.0;
  // A non-zero result from host::expressionValue counts as failure and gives 0, the same as a
  // missing part.
  if (!p || host::expressionValue(*p, e->name, &value)) return 0.0;
  return value;
}

// Stores the expression's tag, not its value, so clearanceZone reads the formula's current value
// at analysis time. The object must already be on one of the two lists.
int clrSetZone(const char* call, tag_t dataset, tag_t object, tag_t expression) {
  if (int rc = host::fault(call, true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e || !clrIsExpression(expression)) return kClrNoDataset;
  const std::vector<tag_t> one = clrTags(clrProp(*e, "list1")), two = clrTags(clrProp(*e, "list2"));
  if (std::find(one.begin(), one.end(), object) == one.end() && std::find(two.begin(), two.end(), object) == two.end())
    return kClrNotListed;
  clrSetProp(*e, "zone:" + std::to_string(object), std::to_string(expression));
  return 0;
}

// Appends to a list, skipping tags already present and keeping the existing order. Every tag is
// checked before anything is written, so one bad tag leaves the list unchanged. With count zero or
// below the stored list is not read, so the list is written back empty.
int clrAddToList(const char* call, tag_t dataset, int list, int count, const tag_t* objects) {
  if (int rc = host::fault(call, true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e || (list != 1 && list != 2)) return kClrNoDataset;
  for (int i = 0; i < count; ++i)
    if (!host::viewObject(objects[i])) return kClrNoObject;
  std::vector<tag_t> tags = count > 0 ? clrTags(clrProp(*e, clrListKey(list))) : std::vector<tag_t>();
  for (int i = 0; i < count; ++i)
    if (std::find(tags.begin(), tags.end(), objects[i]) == tags.end()) tags.push_back(objects[i]);
  clrSetProp(*e, clrListKey(list), clrTagText(tags));
  return 0;
}

// Replaces the whole moving set of a displaced dataset. Each tag must be a component, and a bad
// one aborts before anything is written. Duplicates are kept as given.
int clrMoving(const char* call, tag_t dataset, const tag_t* parts, int count) {
  if (int rc = host::fault(call, true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e || e->subtype != ZR_CLEARANCE_DISPLACED) return kClrNoDataset;
  std::vector<tag_t> tags;
  for (int i = 0; i < count; ++i) {
    const host::Entity* c = host::viewObject(parts[i]);
    if (!c || c->type != host::kTypeComponent) return kClrNoObject;
    tags.push_back(parts[i]);
  }
  clrSetProp(*e, "moving", clrTagText(tags));
  return 0;
}

// Returns the given object first, then, for a component, every live component beneath it in
// depth-first order, in an SM_alloc array the caller frees. Any other object type returns just
// itself.
int clrPartTags(const char* call, tag_t component, int* count, tag_t** tags) {
  *count = 0;
  *tags = nullptr;
  if (int rc = host::fault(call, true)) return rc;
  const host::Entity* c = host::viewObject(component);
  if (!c) return kClrNoObject;
  std::vector<tag_t> found = {component};
  if (c->type == host::kTypeComponent) {
    const host::Part* p = host::findPart(c->part);
    // Depth first: each component followed by those under it.
    std::vector<tag_t> stack = {component};
    std::vector<tag_t> order;
    while (!stack.empty()) {
      const tag_t at = stack.back();
      stack.pop_back();
      // The starting component is already first in found, so it is not added again.
      if (at != component) order.push_back(at);
      std::vector<tag_t> under;
      for (const auto& [t, o] : p->objects)
        if (o.alive && o.type == host::kTypeComponent && o.partOccurrence == at) under.push_back(t);
      // Children are pushed in reverse so they pop in map order. Example: component 5 with
      // children 7 and 9, and 11 under 7, gives 5, 7, 11, 9.
      for (auto it = under.rbegin(); it != under.rend(); ++it) stack.push_back(*it);
    }
    found.insert(found.end(), order.begin(), order.end());
  }
  *tags = static_cast<tag_t*>(SM_alloc(found.size() * sizeof(tag_t)));
  std::memcpy(*tags, found.data(), found.size() * sizeof(tag_t));
  *count = static_cast<int>(found.size());
  return 0;
}

}  // namespace

// ---- measuring -----------------------------------------------------------------------------

namespace host {

namespace {

using Vec = std::array<double, 3>;

// Small three-vector helpers for the nearest-point search: difference, dot product, and the point
// a + d·t.
Vec clrSub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double clrDot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec clrAt(const Vec& a, const Vec& d, double t) { return {a[0] + d[0] * t, a[1] + d[1] * t, a[2] + d[2] * t}; }

// The point of a triangle nearest to p (Ericson's region test).
Vec clrNearestOnTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c) {
  const Vec ab = clrSub(b, a), ac = clrSub(c, a), ap = clrSub(p, a);
  const double d1 = clrDot(ab, ap), d2 = clrDot(ac, ap);
  // Each test below picks the Voronoi region of p: first vertex a, then b, edge ab, vertex c, edge
  // ac, edge bc, and otherwise the face interior.
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec bp = clrSub(p, b);
  const double d3 = clrDot(ab, bp), d4 = clrDot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  // On edge ab the parameter d1/(d1-d3) runs from 0 at a to 1 at b.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return clrAt(a, ab, d1 / (d1 - d3));
  const Vec cp = clrSub(p, c);
  const double d5 = clrDot(ab, cp), d6 = clrDot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return clrAt(a, ac, d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return clrAt(b, clrSub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Interior case: v and w are barycentric weights of b and c, taken from the three region areas.
  const double denom = 1.0 / (va + vb + vc);
  const double v = vb * denom, w = vc * denom;
  return {a[0] + ab[0] * v + ac[0] * w, a[1] + ab[1] * v + ac[1] * w, a[2] + ab[2] * v + ac[2] * w};
}

// Vertices of `from` against triangles of `to`.
void clrOneWay(const ClearanceMesh& from, const ClearanceMesh& to, bool swap, ClearanceDistance* best) {
  // Measures every vertex of one mesh against every triangle of the other, and keeps the overall
  // least distance in best across all calls.
  for (std::size_t i = 0; i + 2 < from.vertices.size(); i += 3) {
    const Vec p = {from.vertices[i], from.vertices[i + 1], from.vertices[i + 2]};
    for (std::size_t t = 0; t + 2 < to.triangles.size(); t += 3) {
      // Triangle entries are vertex numbers, so each is multiplied by three to reach its x, y, z
      // coordinates.
      auto vertex = [&to](int k) {
        const std::size_t at = static_cast<std::size_t>(k) * 3;
        return Vec{to.vertices[at], to.vertices[at + 1], to.vertices[at + 2]};
      };
      const Vec q = clrNearestOnTriangle(p, vertex(to.triangles[t]), vertex(to.triangles[t + 1]),
                                         vertex(to.triangles[t + 2]));
      const Vec d = clrSub(p, q);
      const double distance = std::sqrt(clrDot(d, d));
      // The first pair always fills an unmeasured result; after that only a strictly smaller
      // distance replaces it, so ties keep the earlier pair.
      if (!best->measured || distance < best->distance) {
        best->measured = true;
        best->distance = distance;
        for (int k = 0; k < 3; ++k) {
          // When called with the meshes reversed, swap keeps a on the first argument's side and b
          // on the second's.
          best->a[k] = swap ? q[k] : p[k];
          best->b[k] = swap ? p[k] : q[k];
        }
      }
    }
  }
}

}  // namespace

// Builds world-space meshes for one object. A missing or dead object gives none.
std::vector<ClearanceMesh> clearanceMeshes(tag_t object, const double* transform) {
  std::vector<ClearanceMesh> meshes;
  const Entity* e = viewObject(object);
  if (!e || !e->alive) return meshes;
  auto add = [&meshes, transform](const Entity& body) {
    const Entity* source = &body;
    // An occurrence body with no mesh of its own uses the mesh of the body it is an occurrence of.
    if (source->meshVertices.empty() && source->occurrenceOf != NULL_TAG) {
      const Entity* shown = viewObject(source->occurrenceOf);
      if (shown) source = shown;
    }
    // Bodies without vertices or triangles add no mesh, so an object can yield an empty set;
    // clearanceDistance then reports nothing measured and the analysis skips that pair.
    if (source->meshVertices.empty() || source->meshTriangles.empty()) return;
    ClearanceMesh mesh;
    mesh.vertices = source->meshVertices;
    mesh.triangles = source->meshTriangles;
    // A body in a component stands where its components place it, from
    // the innermost out.
    for (tag_t at = body.partOccurrence; at != NULL_TAG;) {
      const Entity* c = viewObject(at);
      if (!c) break;
      // Each component maps a vertex v to p_r = pos_r + Σ_k data[3k+r]·v_k. Without exactly nine
      // data numbers the rotation is the identity, so only pos applies. Example: pos (10,0,0) with
      // identity rotation turns (1,2,3) into (11,2,3).
      for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        double p[3] = {c->pos[0], c->pos[1], c->pos[2]};
        for (int k = 0; k < 3; ++k)
          for (int r = 0; r < 3; ++r)
            p[r] += (c->data.size() == 9 ? c->data[k * 3 + r] : (k == r ? 1.0 : 0.0)) * mesh.vertices[i + k];
        for (int r = 0; r < 3; ++r) mesh.vertices[i + r] = p[r];
      }
      // The walk moves to the parent occurrence and ends at NULL_TAG or at a tag that no longer
      // resolves.
      at = c->partOccurrence;
    }
    // The optional transform is a row-major 4×4 whose last row is not read. It is applied after
    // the component placements, so it moves the body in world coordinates.
    if (transform)
      for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const double x = mesh.vertices[i], y = mesh.vertices[i + 1], z = mesh.vertices[i + 2];
        for (int r = 0; r < 3; ++r)
          mesh.vertices[i + r] = transform[r * 4] * x + transform[r * 4 + 1] * y + transform[r * 4 + 2] * z +
                                 transform[r * 4 + 3];
      }
    meshes.push_back(std::move(mesh));
  };
  // Solids of subtype 0 and faceted bodies stand alone. A component gathers every live body placed
  // directly or indirectly under it, and any other type gives no meshes.
  const bool body = (e->type == ZR_TYPE_SOLID && e->subtype == 0) || e->type == kTypeFacetedBody;
  if (body) {
    add(*e);
  } else if (e->type == kTypeComponent) {
    const Part* p = findPart(e->part);
    for (const auto& [t, o] : p->objects) {
      const bool isBody = (o.type == ZR_TYPE_SOLID && o.subtype == 0) || o.type == kTypeFacetedBody;
      if (o.alive && isBody && (o.partOccurrence == object || OCC_is_descendant_of_part_occ(t, object))) add(o);
    }
  }
  return meshes;
}

// Checks every mesh pair in both directions. Either side empty leaves measured false.
ClearanceDistance clearanceDistance(const std::vector<ClearanceMesh>& a, const std::vector<ClearanceMesh>& b) {
  ClearanceDistance best;
  for (const ClearanceMesh& m : a)
    for (const ClearanceMesh& n : b) {
      clrOneWay(m, n, false, &best);
      clrOneWay(n, m, true, &best);
    }
  return best;
}

// Each "configuration" entry reads "name<tab>m0 … m15". Without a tab the whole value is the name
// and no numbers are read.
std::vector<ClearanceConfiguration> clearanceConfigurations(const Entity& dataset) {
  std::vector<ClearanceConfiguration> out;
  for (const auto& [k, v] : dataset.properties) {
    if (k != "configuration") continue;
    ClearanceConfiguration c;
    const std::size_t tab = v.find('\t');
    c.name = v.substr(0, tab);
    std::istringstream in(tab == std::string::npos ? "" : v.substr(tab + 1));
    for (double& m : c.matrix) in >> m;
    out.push_back(c);
  }
  return out;
}

// Reads the space-separated lines that runClearanceAnalysis writes, ending with the word Hard or
// Soft.
std::vector<ClearanceInterference> clearanceInterferences(const Entity& dataset) {
  std::vector<ClearanceInterference> out;
  for (const auto& [k, v] : dataset.properties) {
    if (k != "interference") continue;
    ClearanceInterference f;
    std::istringstream in(v);
    in >> f.configuration >> f.first >> f.second >> f.distance >> f.a[0] >> f.a[1] >> f.a[2] >> f.b[0] >> f.b[1] >>
        f.b[2] >> f.text;
    out.push_back(f);
  }
  return out;
}

// Returns a list's tags in stored order; a list never set comes back empty.
std::vector<tag_t> clearanceList(const Entity& dataset, int list) { return clrTags(clrProp(dataset, clrListKey(list))); }

// Collects the default zone and every per-object zone, each tag once, in property order.
std::vector<tag_t> clearanceZoneExpressions(const Entity& dataset) {
  std::vector<tag_t> out;
  for (const auto& [k, v] : dataset.properties) {
    if (k != "default_zone" && k.rfind("zone:", 0) != 0) continue;
    for (tag_t t : clrTags(&v))
      if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  }
  return out;
}

namespace {

// Whether `name` stands in a formula as a whole name.
bool clrFormulaNames(const std::string& formula, const std::string& name) {
  // Letters, digits and underscore count as name characters. Example: "p1" stands as a whole name
  // in "p1*2" but not in "p10+2", where '0' follows it.
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  // The search restarts one character past each hit, so a later whole-word match is still found
  // after a partial one.
  for (std::size_t at = formula.find(name); at != std::string::npos; at = formula.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || !word(formula[at - 1])) && (end == formula.size() || !word(formula[end]))) return true;
  }
  return false;
}

// Whether anything of the part but the dataset `except` uses the zone
// expression: another dataset's zone, a rule parameter that names it, or
// another expression's formula.
bool clrZoneUsedElsewhere(const Part& part, tag_t except, tag_t expression, const std::string& name) {
  for (const auto& [tag, o] : part.objects) {
    // Only other datasets count; the one being deleted is skipped by tag.
    if (tag == except || o.type != ZR_TYPE_CLEARANCE_DATASET) continue;
    const std::vector<tag_t> zones = clearanceZoneExpressions(o);
    if (std::find(zones.begin(), zones.end(), expression) != zones.end()) return true;
  }
  for (const RuleInstance& r : part.rules)
    for (const auto* params : {&r.params, &r.outputs})
      for (const RuleParam& q : *params) {
        // A parameter value that parses as a name literal must match exactly. A value that throws
        // while parsing is treated as a formula and searched for the name as a whole word.
        try {
          const RuleValue v = parseRuleLiteral(q.value);
          if (v.kind == RuleValue::kName && v.text == name) return true;
        } catch (const Corvane::Error::Exception&) {
          if (clrFormulaNames(q.value, name)) return true;  // a formula, not a literal
        }
      }
  // The expression's own formula is excluded by name.
  for (const auto& [other, e] : part.expressions)
    if (other != name && clrFormulaNames(e.formula, name)) return true;
  return false;
}

}  // namespace

// Zone tags are read before the dataset is removed, since its properties go with it. Each zone is
// then deleted only if it is an expression of the same part that nothing else in the part uses. A
// missing dataset raises kClrNoDataset.
void deleteClearanceDataset(tag_t dataset) {
  const Entity* e = viewObject(dataset);
  if (!e) ERROR_raise(kClrNoDataset);
  const tag_t part = e->part;
  const std::vector<tag_t> zones = clearanceZoneExpressions(*e);
  removeObject(dataset);
  // The part is looked up after the removal, so the usage check sees the part without this
  // dataset.
  const Part* p = findPart(part);
  for (tag_t zone : zones) {
    const Entity* expression = viewObject(zone);
    if (!p || !expression || expression->type != kTypeExpression || expression->part != part) continue;
    if (!clrZoneUsedElsewhere(*p, dataset, zone, expression->name)) deleteEntity(zone);
  }
}

// A per-object zone takes precedence over the default, and with neither the zone is 0. Example:
// object zone value 5 and default 2 gives 5.
double clearanceZone(const Entity& dataset, tag_t object) {
  if (const std::string* zone = clrProp(dataset, "zone:" + std::to_string(object)))
    return clrExpressionValue(static_cast<tag_t>(std::stoul(*zone)));
  if (const std::string* zone = clrProp(dataset, "default_zone"))
    return clrExpressionValue(static_cast<tag_t>(std::stoul(*zone)));
  return 0.0;
}

}  // namespace host

// ---- datasets ------------------------------------------------------------------------------

int CLEAR_create_dataset(tag_t part, const char* name, tag_t* dataset) {
  // Creates a dataset that the analysis measures once, without configurations.
  return clrCreate("CLEAR_create_dataset", part, name, ZR_CLEARANCE_STATIC, dataset);
}

// Creates a dataset that can take configurations and a moving set.
int CLEAR_create_displaced_dataset(tag_t part, const char* name, tag_t* dataset) {
  return clrCreate("CLEAR_create_displaced_dataset", part, name, ZR_CLEARANCE_DISPLACED, dataset);
}

// The default zone applies to every list-2 object that has no zone of its own. The expression must
// be an expression object.
int CLEAR_set_default_clear_zone(tag_t dataset, tag_t expression) {
  if (int rc = host::fault("CLEAR_set_default_clear_zone", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e || !clrIsExpression(expression)) return kClrNoDataset;
  clrSetProp(*e, "default_zone", std::to_string(expression));
  return 0;
}

// The mode is stored as text; CLEAR_print_summary reports it, or 0 when it was never set.
int HK_CLEAR_set_analysis_mode(tag_t dataset, int mode) {
  if (int rc = host::fault("HK_CLEAR_set_analysis_mode", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  clrSetProp(*e, "mode", std::to_string(mode));
  return 0;
}

// Replaces a list with the given tags, dropping duplicates, and stores rule under "list1_rule" or
// "list2_rule". A bad tag returns before either property is written.
int HK_CLEAR_set_obj_list(tag_t dataset, int list, int rule, int count, const tag_t* objects) {
  if (int rc = host::fault("HK_CLEAR_set_obj_list", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e || (list != 1 && list != 2)) return kClrNoDataset;
  std::vector<tag_t> tags;
  for (int i = 0; i < count; ++i) {
    if (!host::viewObject(objects[i])) return kClrNoObject;
    if (std::find(tags.begin(), tags.end(), objects[i]) == tags.end()) tags.push_back(objects[i]);
  }
  clrSetProp(*e, clrListKey(list), clrTagText(tags));
  clrSetProp(*e, std::string(clrListKey(list)) + "_rule", std::to_string(rule));
  return 0;
}

int HK_CLEAR_set_object_clear_zone(tag_t dataset, tag_t object, tag_t expression) {
  return clrSetZone("HK_CLEAR_set_object_clear_zone", dataset, object, expression);
}

int CLEAR_set_object_clearance_zone(tag_t dataset, tag_t object, tag_t expression) {
  return clrSetZone("CLEAR_set_object_clearance_zone", dataset, object, expression);
}

// Runs the analysis and records it; results replace any earlier ones on the dataset.
int HK_CLEAR_do_clearance_analysis(tag_t dataset) {
  if (int rc = host::fault("HK_CLEAR_do_clearance_analysis", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  host::runClearanceAnalysis(*e);
  return 0;
}

// A static dataset, or a displaced one without configurations, runs once with a
// default-constructed configuration. Only list-1 objects in the moving set take a configuration's
// matrix, and list-2 objects are always measured in place.
void host::runClearanceAnalysis(Entity& e, bool recordIt) {
  const std::vector<tag_t> one = clearanceList(e, 1), two = clearanceList(e, 2);
  const std::vector<tag_t> moving = clrTags(clrProp(e, "moving"));
  std::vector<ClearanceConfiguration> configurations = clearanceConfigurations(e);
  const bool displaced = e.subtype == ZR_CLEARANCE_DISPLACED;
  if (!displaced || configurations.empty()) configurations = {ClearanceConfiguration()};
  // Earlier results are dropped first, so repeated runs do not pile up lines.
  clrDropProps(e, "interference");
  int found = 0;
  for (std::size_t c = 0; c < configurations.size(); ++c) {
    const ClearanceConfiguration& configuration = configurations[c];
    for (tag_t a : one) {
      const bool moves = displaced && std::find(moving.begin(), moving.end(), a) != moving.end();
      // The list-1 meshes are built once per object and configuration and reused against every
      // list-2 object.
      const std::vector<ClearanceMesh> first = clearanceMeshes(a, moves ? configuration.matrix : nullptr);
      for (tag_t b : two) {
        // An object on both lists is not measured against itself.
        if (a == b) continue;
        const ClearanceDistance d = clearanceDistance(first, clearanceMeshes(b, nullptr));
        if (!d.measured) continue;
        // The zone used is that of the list-2 object b.
        const double zone = clearanceZone(e, b);
        // A pair is kept when its distance is under the zone or at most 1e-9. Example: zone 5 and
        // distance 3 gives Soft, distance 0 gives Hard, and zone 0 with distance 0.5 is skipped.
        if (d.distance >= zone && d.distance > 1e-9) continue;
        char text[512];
        // The configuration number is 1-based. %.17g keeps each double exact, so
        // clearanceInterferences reads back the same values.
        std::snprintf(text, sizeof text, "%d %u %u %.17g %.17g %.17g %.17g %.17g %.17g %.17g %s",
                      static_cast<int>(c + 1), a, b, d.distance, d.a[0], d.a[1], d.a[2], d.b[0], d.b[1], d.b[2],
                      d.distance <= 1e-9 ? "Hard" : "Soft");
        e.properties.emplace_back("interference", text);
        ++found;
      }
    }
  }
  if (recordIt) record({{"clearance_analysis", e.name}, {"interferences", found}});
}

// found becomes true when the object is on either list.
int CLEAR_find_clear_object(tag_t dataset, tag_t object, bool* found) {
  *found = false;
  if (int rc = host::fault("CLEAR_find_clear_object", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  for (int list : {1, 2}) {
    const std::vector<tag_t> tags = host::clearanceList(*e, list);
    if (std::find(tags.begin(), tags.end(), object) != tags.end()) *found = true;
  }
  return 0;
}

// ---- the engine-roll service -----------------------------------------------------------------

int ENGINE_ROLL_process_displace_file(tag_t dataset, const char* roll_file) {
  if (int rc = host::fault("ENGINE_ROLL_process_displace_file", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e || e->subtype != ZR_CLEARANCE_DISPLACED) return kClrNoDataset;
  std::vector<std::pair<std::string, std::string>> configurations;
  bool finite = true;
  {
    char** names = nullptr;
    ENGINE_ROLL_points_p* points = nullptr;
    int count = 0;
    // The roll file yields parallel arrays of load-case names and points, each element and each
    // array freed with SM_free below.
    host::readRollFile(roll_file, &names, &points, &count);
    // The first load case is the reference, so every matrix is the motion from it to that case,
    // and the first case's own matrix comes from comparing it with itself.
    const ENGINE_ROLL_points_s first = count > 0 ? *points[0] : ENGINE_ROLL_points_s{};
    for (int i = 0; i < count; ++i) {
      double m[16];
      host::loadCaseMotion(first, *points[i], m);
      finite = finite && host::geom::finite(m, 16);
      // Written as "name<tab>sixteen numbers", the format clearanceConfigurations reads.
      std::string value = std::string(names[i]) + "\t";
      for (int k = 0; k < 16; ++k) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.17g", k ? " " : "", m[k]);
        value += number;
      }
      configurations.emplace_back("configuration", value);
      SM_free(names[i]);
      SM_free(points[i]);
    }
    SM_free(names);
    SM_free(points);
  }
  // A load case whose frame lies past what a number holds gives no position.
  if (!finite) return host::kNotFiniteCoordinate;
  if (configurations.empty()) return kClrNoLoadCase;
  // Old configurations are replaced only after every matrix proved finite and at least one exists,
  // so a failing file leaves the dataset as it was.
  clrDropProps(*e, "configuration");
  clrSetProp(*e, "roll_file", roll_file ? roll_file : "");
  e->properties.insert(e->properties.end(), configurations.begin(), configurations.end());
  return 0;
}

// Appends to list 1 or 2 without duplicates through clrAddToList.
int ENGINE_ROLL_add_objects_to_list(tag_t dataset, int list, int count, const tag_t* objects) {
  return clrAddToList("ENGINE_ROLL_add_objects_to_list", dataset, list, count, objects);
}

int ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list(tag_t dataset, int list, int count, const tag_t* objects) {
  return clrAddToList("ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list", dataset, list, count, objects);
}

// The first tag is not used; the moving set of a displaced dataset is replaced with the given
// components.
int ENGINE_ROLL_copy_moving_comp(tag_t, tag_t dataset, const tag_t* parts, int count) {
  return clrMoving("ENGINE_ROLL_copy_moving_comp", dataset, parts, count);
}

int ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp(tag_t, tag_t dataset, const tag_t* parts, int count) {
  return clrMoving("ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp", dataset, parts, count);
}

// Gives back the component's own tag when it is a component; any other tag still returns success,
// with NULL_TAG.
int ZR_EVEWIZ_ask_obj_tag_of_component(tag_t component, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("ZR_EVEWIZ_ask_obj_tag_of_component", true)) return rc;
  const host::Entity* c = host::viewObject(component);
  if (c && c->type == host::kTypeComponent) *object = component;
  return 0;
}

// Returns the component, then all components under it in depth-first order.
int ZR_EVEWIZ_ask_child_part_tags(tag_t component, int* count, tag_t** tags) {
  return clrPartTags("ZR_EVEWIZ_ask_child_part_tags", component, count, tags);
}

int ZR_EVTWIZ_ask_child_part_tags(tag_t component, int* count, tag_t** tags) {
  return clrPartTags("ZR_EVTWIZ_ask_child_part_tags", component, count, tags);
}

// Picks the first unused name p1, p2, … in the work part and creates the expression "pN=text"
// there.
int HK_MODL_create_exp_tag(const char* text, tag_t* expression) {
  *expression = NULL_TAG;
  if (int rc = host::fault("HK_MODL_create_exp_tag", true)) return rc;
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return kClrNoPart;
  int n = 1;
  while (p->expressions.count("p" + std::to_string(n))) ++n;
  const std::string formula = "p" + std::to_string(n) + "=" + (text ? text : "");
  return host::createExpressionObject(p->tag, formula.c_str(), expression);
}

// out must hold strlen(in)+1 characters; a null in writes an empty string.
void ZR_convert_char_toupper(const char* in, char* out) {
  std::size_t i = 0;
  for (; in && in[i]; ++i) out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(in[i])));
  out[i] = '\0';
}

// ---- the tire envelope's clearance set-up ------------------------------------------------

int ZR_EVT_ask_clr_list_objs(tag_t dataset, int zoneCount, const double* zones, int solidCount,
                             const tag_t* solids, int compCount, const tag_t* comps, int* countA, tag_t** listA,
                             int* countB, tag_t** listB) {
  *countA = *countB = 0;
  *listA = *listB = nullptr;
  // List A holds the components and then the solids, each tag once. List B holds components whose
  // zone differs from the default by more than 1e-9, or every component with a zone when there is
  // no default. Their zones are stored under "kept_zone:" for ZR_EVTWIZ_add_objs_zone. Example:
  // default 5 and zones {5, 8} for {c1, c2} gives B = {c2}, with "8.000000" kept for c2.
  if (int rc = host::fault("ZR_EVT_ask_clr_list_objs", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  const std::string* defaultZone = clrProp(*e, "default_zone");
  const bool hasDefault = defaultZone != nullptr;
  const double zone = hasDefault ? clrExpressionValue(static_cast<tag_t>(std::stoul(*defaultZone))) : 0.0;
  std::vector<tag_t> a, b;
  for (int i = 0; i < compCount; ++i) {
    // A repeated component is skipped whole, so its later zone is not read.
    if (std::find(a.begin(), a.end(), comps[i]) != a.end()) continue;
    a.push_back(comps[i]);
    // Components past zoneCount go into A but never into B.
    if (i < zoneCount && (!hasDefault || std::fabs(zones[i] - zone) > 1e-9)) {
      b.push_back(comps[i]);
      char text[64];
      std::snprintf(text, sizeof text, "%f", zones[i]);
      clrSetProp(*e, "kept_zone:" + std::to_string(comps[i]), text);
    }
  }
  for (int i = 0; i < solidCount; ++i)
    if (std::find(a.begin(), a.end(), solids[i]) == a.end()) a.push_back(solids[i]);
  // An empty list is handed back as null with count 0; otherwise the caller frees the SM_alloc
  // array.
  auto hand = [](const std::vector<tag_t>& tags) -> tag_t* {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::memcpy(out, tags.data(), tags.size() * sizeof(tag_t));
    return out;
  };
  *countA = static_cast<int>(a.size());
  *listA = hand(a);
  *countB = static_cast<int>(b.size());
  *listB = hand(b);
  return 0;
}

// For each zoned tag also found in objects, a new expression is made from its kept zone text and
// set as that object's zone. All chosen tags are checked for a kept zone and list membership
// before any expression is made. A creation failure midway leaves earlier zones set.
int ZR_EVTWIZ_add_objs_zone(tag_t dataset, int zonedCount, const tag_t* zoned, int count, const tag_t* objects) {
  if (int rc = host::fault("ZR_EVTWIZ_add_objs_zone", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  const std::vector<tag_t> one = clrTags(clrProp(*e, "list1")), two = clrTags(clrProp(*e, "list2"));
  std::vector<std::pair<tag_t, std::string>> wanted;
  for (int i = 0; i < zonedCount; ++i) {
    // A negative count is treated as an empty object array.
    if (std::find(objects, objects + std::max(count, 0), zoned[i]) == objects + std::max(count, 0)) continue;
    const std::string* kept = clrProp(*e, "kept_zone:" + std::to_string(zoned[i]));
    const bool listed = std::find(one.begin(), one.end(), zoned[i]) != one.end() ||
                        std::find(two.begin(), two.end(), zoned[i]) != two.end();
    if (!kept || !listed) return kClrNotListed;
    wanted.emplace_back(zoned[i], *kept);
  }
  const tag_t part = e->part;
  for (const auto& [object, formula] : wanted) {
    // The part and the dataset are looked up again on each pass instead of holding pointers across
    // createExpressionObject.
    host::Part* p = host::findPart(part);
    int n = 1;
    while (p->expressions.count("p" + std::to_string(n))) ++n;
    const std::string text = "p" + std::to_string(n) + "=" + formula;
    tag_t expression = NULL_TAG;
    if (int rc = host::createExpressionObject(part, text.c_str(), &expression)) return rc;
    clrSetProp(*clrDataset(dataset), "zone:" + std::to_string(object), std::to_string(expression));
  }
  return 0;
}

namespace {

// The rotation (rows) that turns the unit vector a onto the unit vector b by
// the shortest turn; a half turn about an axis normal to a when they are
// opposite.
void clrTurn(const double a[3], const double b[3], double r[9]) {
  // Uses R = I + K + K²/(1+c), where K is the cross-product matrix of v = a×b and c = a·b.
  // Example: a = (1,0,0) and b = (0,1,0) give v = (0,0,1), c = 0 and rows (0,-1,0), (1,0,0),
  // (0,0,1), which turn a onto b.
  const double v[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Near c = -1 the 1/(1+c) term blows up, so opposite vectors take the separate half-turn branch.
  if (c < -1.0 + 1e-12) {
    // Opposite: a half turn about an axis normal to a.
    double n[3] = {0, 0, 0};
    // Starts from the x axis unless a lies close to it, otherwise from y, then removes the part
    // along a and normalizes, leaving a unit axis normal to a.
    n[std::fabs(a[0]) < 0.9 ? 0 : 1] = 1.0;
    const double d = n[0] * a[0] + n[1] * a[1] + n[2] * a[2];
    for (int k = 0; k < 3; ++k) n[k] -= d * a[k];
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double& x : n) x /= l;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[3 * i + j] = 2 * n[i] * n[j] - identity[3 * i + j];
    return;
  }
  const double k[9] = {0, -v[2], v[1], v[2], 0, -v[0], -v[1], v[0], 0};
  double kk[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      kk[3 * i + j] = 0;
      for (int m = 0; m < 3; ++m) kk[3 * i + j] += k[3 * i + m] * k[3 * m + j];
    }
  for (int i = 0; i < 9; ++i) r[i] = identity[i] + k[i] + kk[i] / (1.0 + c);
}

// Writes the unit direction from `from` to `to`. It returns false when the length is at most 1e-10
// or NaN, and out then holds the raw difference.
bool clrUnit(const double* from, const double* to, double out[3]) {
  double l = 0;
  for (int k = 0; k < 3; ++k) {
    out[k] = to[k] - from[k];
    l += out[k] * out[k];
  }
  l = std::sqrt(l);
  if (!(l > 1e-10)) return false;
  for (int k = 0; k < 3; ++k) out[k] /= l;
  return true;
}

}  // namespace

// ---- print-outs, interferences and configurations -----------------------------------------------

namespace {

// Uses the object's name, or else its type number and tag; a missing object gives an empty string.
std::string clrName(tag_t object) {
  const host::Entity* e = host::viewObject(object);
  if (!e) return "";
  if (!e->name.empty()) return e->name;
  return std::to_string(e->type) + " " + std::to_string(object);
}

std::string clrNames(const std::vector<tag_t>& tags) {
  std::string text;
  for (tag_t t : tags) text += (text.empty() ? "" : ", ") + clrName(t);
  return text;
}

// Output goes to the session's callback only; with none set, the text is dropped.
void clrPrint(const std::string& text) {
  const host::Session& s = host::session();
  if (s.clearancePrint) s.clearancePrint(s.clearancePrintData, text.c_str());
}

}  // namespace

// Turns spindle records, six numbers each, into displaced configurations. Each matrix rotates the
// first record's axis onto this record's axis and carries the first wheel point onto this wheel
// point, so record 1 gives the identity.
int ZR_EVTWIZ_build_clear_configurations(tag_t dataset, const char* motionFile, const double origin[3],
                                         const double matrix[9]) {
  if (int rc = host::fault("ZR_EVTWIZ_build_clear_configurations", true)) return rc;
  host::Entity* e = clrDataset(dataset);
  if (!e || e->subtype != ZR_CLEARANCE_DISPLACED) return kClrNoDataset;
  if (!host::geom::finite(origin) || !host::geom::finite(matrix, 9)) return host::kNotFiniteCoordinate;
  std::vector<double> records;
  if (int rc = host::readSpindleRecords(motionFile, &records)) return rc;
  // Each record: the wheel end, then the spindle end; the axis runs from
  // the spindle end to the wheel end.
  double first[3] = {0, 1, 0};
  // When the first axis has no length, every configuration keeps the identity rotation and differs
  // only by translation.
  const bool firstAxis = clrUnit(&records[3], &records[0], first);
  std::vector<std::pair<std::string, std::string>> configurations;
  for (std::size_t i = 0; i < records.size() / 6; ++i) {
    const double* wheel = &records[6 * i];
    double axis[3] = {0, 1, 0}, r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // A record whose own axis has no length also keeps the identity rotation.
    if (firstAxis && clrUnit(&records[6 * i + 3], wheel, axis)) clrTurn(first, axis, r);
    double m[16] = {0};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) m[4 * row + col] = r[3 * row + col];
      // The translation is wheel_i − R·wheel_0, so the first wheel point lands on this one.
      // Example: identity R, wheel_0 (0,0,0) and wheel_i (0,0,5) give (0,0,5).
      m[4 * row + 3] = wheel[row] - (r[3 * row] * records[0] + r[3 * row + 1] * records[1] + r[3 * row + 2] * records[2]);
    }
    m[15] = 1;
    // Records far apart may move a load past what a number holds.
    if (!host::geom::finite(m, 16)) return host::kNotFiniteCoordinate;
    // Names run "LOAD 1", "LOAD 2", … in record order.
    std::string value = "LOAD " + std::to_string(i + 1) + "\t";
    for (int k = 0; k < 16; ++k) {
      char number[32];
      std::snprintf(number, sizeof number, "%s%.17g", k ? " " : "", m[k]);
      value += number;
    }
    configurations.emplace_back("configuration", value);
  }
  // Old configurations are replaced only after every matrix passed the finite check.
  clrDropProps(*e, "configuration");
  char csys[512];
  // The vehicle coordinate system is stored as origin and nine matrix numbers beside the spindle
  // file name; the analysis here does not read it.
  std::snprintf(csys, sizeof csys, "%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g",
                origin[0], origin[1], origin[2], matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5],
                matrix[6], matrix[7], matrix[8]);
  clrSetProp(*e, "spindle_file", motionFile ? motionFile : "");
  clrSetProp(*e, "vehicle_csys", csys);
  e->properties.insert(e->properties.end(), configurations.begin(), configurations.end());
  return 0;
}

// Session-wide; every dataset's print-outs go to the same callback.
void CLEAR_set_printf_cb(CLEAR_printf_cb_t callback, void* data) {
  host::session().clearancePrint = callback;
  host::session().clearancePrintData = data;
}

// The arguments are formatted twice. The first call, with a null buffer, measures the length on a
// copy, because a va_list is used up once read. The second writes into the string, where size+1
// makes room for the terminator. A negative length prints empty text.
void CLEAR__call_printf_cb(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<std::size_t>(n) : 0u, '\0');
  if (n > 0) std::vsnprintf(&text[0], text.size() + 1, format, args);
  va_end(args);
  clrPrint(text);
}

// Hard results are counted by their text and every other result counts as soft. A static dataset
// reports one configuration, a displaced one its stored count, which may be zero.
int CLEAR_print_summary(tag_t dataset) {
  if (int rc = host::fault("CLEAR_print_summary", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  const std::vector<host::ClearanceInterference> found = host::clearanceInterferences(*e);
  int hard = 0;
  for (const host::ClearanceInterference& f : found) hard += f.text == "Hard" ? 1 : 0;
  const std::string* mode = clrProp(*e, "mode");
  const std::size_t configurations =
      e->subtype == ZR_CLEARANCE_DISPLACED ? host::clearanceConfigurations(*e).size() : 1u;
  clrPrint("Clearance Analysis Summary: " + e->name + "\n");
  clrPrint("Analysis mode: " + (mode ? *mode : std::string("0")) + "\n");
  clrPrint("Objects of list 1: " + clrNames(host::clearanceList(*e, 1)) + "\n");
  clrPrint("Objects of list 2: " + clrNames(host::clearanceList(*e, 2)) + "\n");
  clrPrint("Configurations: " + std::to_string(configurations) + "\n");
  clrPrint("Hard interferences: " + std::to_string(hard) + "\n");
  clrPrint("Soft interferences: " + std::to_string(found.size() - static_cast<std::size_t>(hard)) + "\n");
  return 0;
}

int CLEAR_print_all_interferences(tag_t dataset) {
  if (int rc = host::fault("CLEAR_print_all_interferences", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  const std::vector<host::ClearanceInterference> found = host::clearanceInterferences(*e);
  if (found.empty()) clrPrint("No interferences\n");
  for (std::size_t i = 0; i < found.size(); ++i) {
    char line[512];
    // One line per result: 1-based index, configuration, both names, distance and type, padded
    // into columns.
    std::snprintf(line, sizeof line, "%-6d %-13d  %-30s     %-35s    %-10f     %s\n", static_cast<int>(i + 1),
                  found[i].configuration, clrName(found[i].first).c_str(), clrName(found[i].second).c_str(),
                  found[i].distance, found[i].text.c_str());
    clrPrint(line);
  }
  return 0;
}

// The second argument is not used; the count is that of the stored results.
int CLEAR_count_interferences(tag_t dataset, int, int* count) {
  *count = 0;
  if (int rc = host::fault("CLEAR_count_interferences", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  *count = static_cast<int>(host::clearanceInterferences(*e).size());
  return 0;
}

int CLEAR_ask_next_interf(tag_t dataset, int, int previous, int* next) {
  *next = 0;
  if (int rc = host::fault("CLEAR_ask_next_interf", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  const int count = static_cast<int>(host::clearanceInterferences(*e).size());
  *next = previous >= 0 && previous < count ? previous + 1 : 0;
  return 0;
}

int CLEAR_ask_interf_data(tag_t dataset, int interference, CLEAR_interf_data_s* data) {
  *data = CLEAR_interf_data_s{};
  if (int rc = host::fault("CLEAR_ask_interf_data", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  const std::vector<host::ClearanceInterference> found = host::clearanceInterferences(*e);
  // The index is 1-based, as CLEAR_ask_next_interf returns it.
  if (interference < 1 || interference > static_cast<int>(found.size())) return kClrNoDataset;
  const host::ClearanceInterference& f = found[static_cast<std::size_t>(interference - 1)];
  data->object1 = f.first;
  data->object2 = f.second;
  for (int k = 0; k < 3; ++k) {
    data->point1[k] = f.a[k];
    data->point2[k] = f.b[k];
  }
  // The type text is truncated to fit the fixed field.
  std::snprintf(data->text, sizeof data->text, "%s", f.text.c_str());
  data->configuration = f.configuration;
  return 0;
}

int CLEAR_ask_configuration_names(tag_t dataset, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  if (int rc = host::fault("CLEAR_ask_configuration_names", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e) return kClrNoDataset;
  std::vector<std::string> all;
  // A static dataset reports the single name "Static". A displaced dataset without configurations
  // returns count 0 and null names. Otherwise the caller frees each string and the array.
  if (e->subtype == ZR_CLEARANCE_DISPLACED)
    for (const host::ClearanceConfiguration& c : host::clearanceConfigurations(*e)) all.push_back(c.name);
  else
    all.push_back("Static");
  if (all.empty()) return 0;
  *names = static_cast<char**>(SM_alloc(all.size() * sizeof(char*)));
  for (std::size_t i = 0; i < all.size(); ++i) (*names)[i] = SM_string_copy(all[i].c_str());
  *count = static_cast<int>(all.size());
  return 0;
}

int CLEAR_ask_num_configuration_positions(tag_t dataset, int configuration, int* count) {
  *count = 0;
  if (int rc = host::fault("CLEAR_ask_num_configuration_positions", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e || e->subtype != ZR_CLEARANCE_DISPLACED) return kClrNoDataset;
  const std::size_t n = host::clearanceConfigurations(*e).size();
  if (configuration < 1 || static_cast<std::size_t>(configuration) > n) return kClrNoDataset;
  *count = 1;
  return 0;
}

int CLEAR_ask_configuration_position_data(tag_t dataset, int configuration, int position, double matrix[16]) {
  if (int rc = host::fault("CLEAR_ask_configuration_position_data", true)) return rc;
  const host::Entity* e = clrDataset(dataset);
  if (!e || e->subtype != ZR_CLEARANCE_DISPLACED) return kClrNoDataset;
  const std::vector<host::ClearanceConfiguration> all = host::clearanceConfigurations(*e);
  // Only position 1 exists; the matrix comes out as the sixteen stored numbers.
  if (configuration < 1 || static_cast<std::size_t>(configuration) > all.size() || position != 1)
    return kClrNoDataset;
  std::copy(all[static_cast<std::size_t>(configuration - 1)].matrix,
            all[static_cast<std::size_t>(configuration - 1)].matrix + 16, matrix);
  return 0;
}

int CLEAR_build_name_string(tag_t object, char** name) {
  *name = nullptr;
  if (int rc = host::fault("CLEAR_build_name_string", true)) return rc;
  // Returns a freshly allocated copy of the object's name, or its type number and tag when it has
  // none.
  if (!host::viewObject(object)) return kClrNoDataset;
  *name = SM_string_copy(clrName(object).c_str());
  return 0;
}


// ---- moving components and bodies --------------------------------------------------------------

int OCC_set_part_occ_transform(tag_t occurrence, const double matrix[16]) {
  if (int rc = host::fault("OCC_set_part_occ_transform", true)) return rc;
  host::Entity* c = host::findObject(occurrence);
  if (!c || c->type != host::kTypeComponent) return kClrNoDataset;
  if (!host::geom::finite(matrix, 16)) return host::kNotFiniteCoordinate;
  // The 3×3 block is stored transposed, data[3k+r] = matrix[r][k], the layout clearanceMeshes
  // reads, so placed bodies turn by the matrix's rotation. The last column becomes pos.
  c->data.assign(9, 0.0);
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) c->data[k * 3 + r] = matrix[r * 4 + k];
    c->pos[r] = matrix[r * 4 + 3];
  }
  return 0;
}

// Row-major product a·b built in a temporary, so out may be a or b.
void MTX4_multiply(const double a[16], const double b[16], double out[16]) {
  double m[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      m[r * 4 + c] = 0;
      for (int k = 0; k < 4; ++k) m[r * 4 + c] += a[r * 4 + k] * b[k * 4 + c];
    }
  std::copy(m, m + 16, out);
}

tag_t OCC_cycle_ents_in_part_occ(tag_t occurrence, tag_t previous) {
  const host::Entity* c = host::viewObject(occurrence);
  if (!c) return NULL_TAG;
  const host::Part* p = host::findPart(c->part);
  if (!p) return NULL_TAG;
  // Returns the first live object with a tag above previous that lies in the occurrence's subtree;
  // passing each returned tag back walks them in tag order until NULL_TAG.
  for (auto it = p->objects.upper_bound(previous); it != p->objects.end(); ++it)
    if (it->second.alive &&
        (it->second.partOccurrence == occurrence || OCC_is_descendant_of_part_occ(it->first, occurrence)))
      return it->first;
  return NULL_TAG;
}

int HK_CSYS_create_temp_csys(const double origin[3], tag_t matrix, tag_t* csys) {
  *csys = NULL_TAG;
  if (int rc = host::fault("HK_CSYS_create_temp_csys", true)) return rc;
  // Creates the coordinate system through host::createCsysObject once the fault check passes.
  return host::createCsysObject(origin, matrix, csys);
}

// Moves the meshes of solids from one coordinate system to another. Every tag must be a solid and
// both systems need nine matrix numbers. The last two integers are not used.
int ZR_EVEWIZ_reposition_csys_to_csys(tag_t from, tag_t to, int count, const tag_t* objects, int, int, int* moved) {
  *moved = 0;
  if (int rc = host::fault("ZR_EVEWIZ_reposition_csys_to_csys", true)) return rc;
  const host::Entity* f = host::viewObject(from);
  const host::Entity* t = host::viewObject(to);
  if (!f || !t || f->type != host::kTypeCsys || t->type != host::kTypeCsys || f->data.size() != 9 ||
      t->data.size() != 9)
    return kClrNoDataset;
  for (int i = 0; i < count; ++i) {
    const host::Entity* b = host::viewObject(objects[i]);
    if (!b || b->type != ZR_TYPE_SOLID) return kClrNoObject;
  }
  // A point p = fo + R_f^T l goes to to + R_t^T l, l = R_f (p - fo). Every
  // mesh where it would go, before any moves: one carried past what a number
  // holds moves none.
  std::vector<std::vector<double>> meshes;
  for (int i = 0; i < count; ++i) {
    std::vector<double> mesh = host::findObject(objects[i])->meshVertices;
    for (std::size_t v = 0; v + 2 < mesh.size(); v += 3) {
      double local[3] = {0, 0, 0};
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) local[r] += f->data[r * 3 + k] * (mesh[v + k] - f->pos[k]);
      for (int k = 0; k < 3; ++k) {
        double world = t->pos[k];
        // world = to + R_tᵀ·local. Example: both rotations identity, from at the origin and to at
        // (0,0,10) turn (1,0,0) into (1,0,10).
        for (int r = 0; r < 3; ++r) world += t->data[r * 3 + k] * local[r];
        mesh[v + k] = world;
      }
    }
    if (!host::geom::finite(mesh)) return host::kNotFiniteCoordinate;
    meshes.push_back(std::move(mesh));
  }
  for (int i = 0; i < count; ++i) {
    // New meshes are assigned only after all of them were computed and found finite, and moved
    // counts each solid moved.
    host::findObject(objects[i])->meshVertices = std::move(meshes[static_cast<std::size_t>(i)]);
    ++*moved;
  }
  return 0;
}
