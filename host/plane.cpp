// Host plane objects and the plane dialog over the scripted user.
#include "host/internal/plane.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"

namespace {

constexpr int kBadPlane = 630001;

using host::geom::Vec3;

// A frame whose third row is the unit normal `n`.
void frameOf(const Vec3& n, double orientation[9]) {
  // The rows are x, y and n. Because y is n × x, the three rows follow the right-hand rule.
  const Vec3 x = host::geom::normalAcross(n);
  const Vec3 y = host::geom::cross(n, x);
  for (int k = 0; k < 3; ++k) {
    orientation[k] = x[k];
    orientation[3 + k] = y[k];
    orientation[6 + k] = n[k];
  }
}

// The unit vector along v; false for a zero or malformed vector.
bool unit(const nlohmann::json& v, Vec3* out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (int k = 0; k < 3; ++k) {
    if (!v[k].is_number()) return false;
    (*out)[k] = v[k].get<double>();
  }
  const double n = host::geom::norm(*out);
  // Written as !(n > 1e-12) so that a NaN length is rejected as well. For example, [0,0,0] fails,
  // while [0,0,2] becomes [0,0,1].
  if (!(n > 1e-12)) return false;
  *out = host::geom::scale(*out, 1.0 / n);
  return true;
}

}  // namespace

namespace host {
// Requiring exactly three data values guarantees that the pick branch of the dialog can read
// data[0..2] as the normal.
bool isPlane(const Entity& e) { return e.type == kTypePlane && e.data.size() == 3; }
}  // namespace host

int HK_MODL_create_plane(const double origin[3], const double normal[3], tag_t* plane) {
  *plane = NULL_TAG;
  if (int rc = host::fault("HK_MODL_create_plane", true)) return rc;
  // Finiteness is checked before the length, so only finite normals reach the zero-length test.
  if (!host::geom::finite(origin) || !host::geom::finite(normal)) return host::kNotFiniteCoordinate;
  Vec3 n = host::geom::vec(normal);
  const double length = host::geom::norm(n);
  if (!(length > 1e-12)) return kBadPlane;
  // For example, the normal [0,3,4] has length 5 and is stored as [0,0.6,0.8]. The transcript also
  // records this unit vector, not the input.
  n = host::geom::scale(n, 1.0 / length);
  host::Entity e;
  e.type = host::kTypePlane;
  for (int k = 0; k < 3; ++k) e.pos[k] = origin[k];
  e.data.assign(n.begin(), n.end());
  *plane = host::addObject(host::session().model.workPart, e);
  host::record({{"create_plane",
                 {{"origin", {origin[0], origin[1], origin[2]}}, {"normal", {n[0], n[1], n[2]}}}},
                {"tag", *plane}});
  return 0;
}

int HK_UI_specify_plane(const char* cue, int mode, int display, int* response, double orientation[9],
                        double origin[3], tag_t* plane) {
  *plane = NULL_TAG;
  *response = HK_UI_PLANE_CANCEL;
  // The outputs were preset to cancel with no tag, so a fault return leaves them that way.
  if (int rc = host::fault("HK_UI_specify_plane", true)) return rc;
  const std::string title = cue ? cue : "";
  nlohmann::json a = host::user().take("plane", title);
  const nlohmann::json& answer = a["plane"];
  // There are three answer forms: a word ("cancel" or "back"), {"select": NAME}, or {"origin":
  // [...], "normal": [...]}. Any other word throws a ScriptError rather than returning a code.
  if (answer.is_string()) {
    const std::string word = answer.get<std::string>();
    if (word == "cancel") *response = HK_UI_PLANE_CANCEL;
    else if (word == "back") *response = HK_UI_PLANE_BACK;
    else throw host::ScriptError("plane \"" + title + "\": unknown answer \"" + word + "\"");
  } else if (answer.contains("select")) {
    const std::string name = answer["select"].is_string() ? answer["select"].get<std::string>()
                                                          : answer["select"].dump();
    // Only planes in the work part that pass isPlane can be found.
    const host::Pickable found = host::findPickable(host::session().model.workPart, name, host::isPlane);
    const host::Entity* picked = found.object;
    if (!found.refusal.empty()) {
      // On a refusal, the recorded answer becomes refusedBoxAnswer's result. The response stays
      // HK_UI_PLANE_CANCEL and the tag stays NULL_TAG.
      a = host::refusedBoxAnswer({{"plane", title}, {"answer", a}}, "plane",
                                 "plane \"" + title + "\": cannot pick " + found.refusal);
    } else if (!picked) {
      throw host::ScriptError("plane \"" + title + "\": no plane named \"" + name + "\"");
    } else {
      *plane = picked->tag;
      for (int k = 0; k < 3; ++k) origin[k] = picked->pos[k];
      // A picked plane's orientation is rebuilt from its stored normal alone, so it matches what
      // frameOf gives for a typed normal.
      frameOf({picked->data[0], picked->data[1], picked->data[2]}, orientation);
      *response = HK_UI_PLANE_OK;
    }
  } else {
    Vec3 n{};
    // A missing origin becomes a null JSON value, which then fails the array test.
    const nlohmann::json& o = answer.contains("origin") ? answer["origin"] : nlohmann::json();
    if (!o.is_array() || o.size() != 3 || !unit(answer.contains("normal") ? answer["normal"] : nlohmann::json(), &n))
      throw host::ScriptError("plane \"" + title + "\": takes an origin [x, y, z] and a non-zero normal [x, y, z]");
    for (int k = 0; k < 3; ++k) origin[k] = o[k].get<double>();
    frameOf(n, orientation);
    *response = HK_UI_PLANE_OK;
  }
  // The transcript is written once for every branch that returns, after the response is settled.
  // `mode` and `display` appear only here.
  host::record({{"plane", title}, {"mode", mode}, {"display", display}, {"answer", a}, {"response", *response},
                {"tag", *plane}});
  return 0;
}
