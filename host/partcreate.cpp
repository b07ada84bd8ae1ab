// Host services that make parts and place parts as components.
#include "host/partcreate.h"

#include <cmath>
#include <string>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/memory.h"

namespace {
// Returned both for a parent that is no part and for axes whose cross product vanishes.
constexpr int kBadPartArgument = 630001;
}  // namespace

int HK_UI_create_part_dialog(const char* prompt, char** name, int* units, int* response) {
  *name = nullptr;
  *response = HK_UI_CREATE_PART_CANCEL;
  // The outputs are reset before the fault check, so an armed fault leaves *name null and
  // *response cancel without asking the user.
  if (int rc = host::fault("HK_UI_create_part_dialog", true)) return rc;
  const std::string p = prompt ? prompt : "";
  nlohmann::ordered_json a = host::user().take("file", p);
  host::requireAnswerKeys(a, "new part dialog", "create-part dialog \"" + p + "\"");
  host::record({{"create_part_dialog", p}, {"answer", a}});
  // A non-string file answer becomes its JSON text, so a number 7 is compared and copied as "7".
  const std::string answer = a["file"].is_string() ? a["file"].get<std::string>() : a["file"].dump();
  // Units fall back to metric (1); only a units answer equal to "in" gives English (2).
  if (answer == "cancel") return 0;
  *name = SM_string_copy(answer.c_str());
  *units = a.contains("units") && a["units"] == "in" ? HK_PART_ENGLISH : HK_PART_METRIC;
  *response = HK_UI_CREATE_PART_OK;
  return 0;
}

int HK_ASSEM_add_part_to_assembly(tag_t parent, const char* file, const char*, const char* instance_name,
                                  const double origin[3], const double axes[6], int, tag_t* instance,
                                  PART_load_status_s* status) {
  *instance = NULL_TAG;
  *status = PART_load_status_s();
  if (int rc = host::fault("HK_ASSEM_add_part_to_assembly", true)) return rc;
  if (!host::findPart(parent)) return kBadPartArgument;
  if (!host::geom::finite(origin) || !host::geom::finite(axes, 6)) return host::kNotFiniteCoordinate;
  const host::geom::Vec3 x{axes[0], axes[1], axes[2]}, y{axes[3], axes[4], axes[5]};
  const host::geom::Vec3 z = host::geom::cross(x, y);
  // A zero or parallel pair, for example X (1,0,0) and Y (2,0,0), gives Z (0,0,0) and is refused.
  if (!(host::geom::norm(z) > 1e-12)) return kBadPartArgument;
  // Finite axes can still overflow in the cross product: components near 1e200 multiply to
  // infinity.
  if (!host::geom::finite(z.data())) return host::kNotFiniteCoordinate;
  tag_t part = NULL_TAG;
  // The file is opened only after every argument has passed, so a refused call loads nothing.
  if (int rc = BASE_open_part_quietly(file, &part, status)) return rc;
  host::Entity c;
  c.type = host::kTypeComponent;
  c.name = instance_name ? instance_name : "";
  c.occurrenceOf = part;
  for (int k = 0; k < 3; ++k) c.pos[k] = origin[k];
  // The placement keeps the axes as given, row by row X, Y, Z, without normalising them.
  c.data = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
  *instance = host::addObject(parent, c);
  host::record({{"add_component", c.name}, {"part", host::findPart(part)->name}});
  return 0;
}

bool HK_ASSEM_part_is_descendant(tag_t parent, tag_t part) {
  const host::Part* p = host::findPart(parent);
  if (!p) return false;
  // Depth first through the components; a component that shows `parent` itself is not followed
  // again.
  for (const auto& [tag, o] : p->objects)
    if (o.type == host::kTypeComponent && o.occurrenceOf &&
        (o.occurrenceOf == part || (o.occurrenceOf != parent && HK_ASSEM_part_is_descendant(o.occurrenceOf, part))))
      return true;
  return false;
}

int HK_ASSEM_ask_instance_of_name(tag_t parent, const char* name, tag_t* instance) {
  *instance = NULL_TAG;
  if (int rc = host::fault("HK_ASSEM_ask_instance_of_name", true)) return rc;
  const host::Part* p = host::findPart(parent);
  // An unknown parent or a null name is not an error: 0 comes back with *instance 0, and with
  // several matches the first in the part's object order wins.
  if (!p || !name) return 0;
  for (const auto& [tag, o] : p->objects)
    if (o.type == host::kTypeComponent && o.name == name) {
      *instance = tag;
      break;
    }
  return 0;
}

namespace {

struct PartCreateStandIns {
  PartCreateStandIns() {
    host::declareStandIn({"", "UI_file_new_mode",
                          "how the host offers a new part file: \"file_new\", \"templates_missing\" or "
                          "\"create_part\"",
                          "\"file_new\""});
  }
} partCreateStandIns;

std::string fileNewMode() {
  const nlohmann::json* o = host::standInOverride("UI_file_new_mode");
  // Any override that is not a string counts as the default.
  return o && o->is_string() ? o->get<std::string>() : std::string("file_new");
}

}  // namespace

// "templates_missing" also uses the File New dialog; only "create_part" leads to the older dialog.
bool UI_uses_file_new_dialog() { return fileNewMode() != "create_part"; }
bool UI_file_new_templates_missing() { return fileNewMode() == "templates_missing"; }
