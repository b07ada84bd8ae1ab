// The vision-feature writers. Each states its feature as a row (rule class,
// base name, undo mark, status text) and its parameters; the writing
// protocol is the packaging writers' own.
#include "packaging/zr_vpack_vision.h"

#include <string>

#include "foundation/zr_rule_params.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/select.h"
#include "packaging/zr_vpack_util.h"

namespace {

using zrvpack::check;
using zrvpack::Params;

struct VisionFeature {
  const char* ruleClass;
  const char* base;
  const char* mark;
  const char* status;
};

const VisionFeature kVisionZones = {"%kz_zr_windshield_vision_zones", "sae_vision_zone", "Create Vision Zone",
                                    "creating Windshield Vision Zone Area..."};
const VisionFeature kShadeBands = {"%kz_zr_glazing_shade_bands", "sae_glaze_shade", "Create Glaze",
                                   "creating Glazing Shade Bands..."};
const VisionFeature kDfv = {"%kz_zr_dfv", "sae_dfv", "Create DFV", "creating Direct Field View..."};
const VisionFeature kApo = {"%kz_zr_a_pillar_obstruction_area", "sae_apo", "Create APO",
                            "creating A Pillar Obstruction..."};

// The geometry as the list parameter and the collector parameter.
struct Geometry {
  std::string list = "{}";
  std::string collector = "{}";
};

Geometry geometry(int count, const tag_t* objects, tag_t collector) {
  Geometry g;
  if (collector != NULL_TAG) {
    g.collector = "{" + tessun::ruleReference(collector) + "}";
    return g;
  }
  g.list = "{";
  for (int i = 0; i < count; ++i) {
    if (i) g.list += ",";
    g.list += tessun::ruleReference(objects[i]);
  }
  g.list += "}";
  return g;
}

int occupantInteger(const char* occupant, const char* param) {
  int value = 0;
  check(ZR_RL_ask_integer((std::string("Root:") + occupant + ":" + param + ":").c_str(), &value));
  return value;
}

// Writes a new instance of the feature with the parameters `build` gives,
// then updates the model. A failure after the caller made a selection
// collector also logs the collector for deletion.
template <typename Build>
void writeFeature(const VisionFeature& f, tag_t collector, Build build) {
  zrvpack::runProtected(
      f.mark, f.status,
      [&] {
        std::string name = zrvpack::newName(f.base);
        zrvpack::writeInstance(name, f.ruleClass, build());
        check(UPDATE_do_update());
      },
      [&] {
        // The failure is reported already; a collector that cannot be
        // logged has nothing more to undo.
        if (collector != NULL_TAG) (void)UPDATE_log_entity_to_delete(collector);
      });
}

std::string eyellipseReference(const char* occupant) {
  return "Root:" + zrvpack::eyellipseName(occupant) + ":";
}

}  // namespace

void ZR_VPACK_create_vision_zones(const char* occupant, int count, const tag_t* objects, tag_t collector) {
  writeFeature(kVisionZones, collector, [&] {
    Params p = {{"Standard", std::to_string(occupantInteger(occupant, "vehicle_class"))},
                {"Wiped_Area_visi", "False"}};
    Geometry g = geometry(count, objects, collector);
    p.push_back({"Windshield", g.list});
    p.push_back({"windshield_collector", g.collector});
    p.push_back({"Eyellipse_Instance_Name", tessun::ruleStringLiteral("Root:" + zrvpack::eyellipseName(occupant))});
    return p;
  });
}

void ZR_VPACK_create_glazing_shade_bands(const char* occupant, int count, const tag_t* objects, tag_t collector) {
  writeFeature(kShadeBands, collector, [&] {
    Geometry g = geometry(count, objects, collector);
    return Params{{"glazing_switch", "{True, False, False}"},
                  {"forward_glazing_surface", g.list},
                  {"forward_collector", g.collector},
                  {"eyellipse", eyellipseReference(occupant)}};
  });
}

void ZR_VPACK_create_dfv(const char* occupant, int count, const tag_t* objects, tag_t collector) {
  writeFeature(kDfv, collector, [&] {
    Geometry g = geometry(count, objects, collector);
    return Params{{"Group_or_Individual?", "0"}, {"CreateChecker?", "False"},    {"Geometry_or_Angle?", "0"},
                  {"edge?", "False"},            {"windshield", g.list},         {"windshield_collector", g.collector},
                  {"eye", eyellipseReference(occupant)}};
  });
}

void ZR_VPACK_create_apo(const char* occupant) {
  writeFeature(kApo, NULL_TAG, [&] {
    std::string standard = std::to_string(occupantInteger(occupant, "vehicle_class"));
    int side = occupantInteger(occupant, "driver_side");
    std::string limit = side == 0 ? "30" : "-30";
    return Params{{"standard", standard},
                  {"EyeMethod", "0"},
                  {"AnalysisMethod", "1"},
                  {"LimitMethod", "2"},
                  {"a_pillar_side_input", std::to_string(side)},
                  {"head_angle_limit", limit},
                  {"eye_angle_limit", limit},
                  {"eyellipse", eyellipseReference(occupant)}};
  });
}
