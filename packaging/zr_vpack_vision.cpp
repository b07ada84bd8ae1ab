// The vision-feature writers. Each states its feature as a row (rule class,
// base name, undo mark, status text) and its parameters; the writing
// protocol is the packaging writers' own.
#include "packaging/zr_vpack_vision.h"

#include <string>

#include "foundation/zr_rule_params.h"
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

std::string eyellipseReference(const char* occupant) {
  return "Root:" + zrvpack::eyellipseName(occupant) + ":";
}

// What a vision feature's parameters are made of, gathered from the
// occupant and the selection in the order each writer asks the host.
struct VisionInputs {
  int standard = 0;
  int side = 0;
  Geometry geometry;
  std::string eyellipse;  // the eyellipse's name, or its reference, as the class reads it
};

using VisionLiteral = tessun::Literal;
using VisionValue = tessun::RuleValue;
using VisionRows = std::vector<tessun::ParamRow<VisionInputs>>;

VisionValue visionText(const char* text) { return VisionValue(text); }
VisionValue visionList(const VisionInputs& in) { return VisionValue(in.geometry.list); }
VisionValue visionCollector(const VisionInputs& in) { return VisionValue(in.geometry.collector); }
VisionValue visionEye(const VisionInputs& in) { return VisionValue(in.eyellipse); }
// The A-pillar angle limits point away from the driver.
VisionValue visionLimit(const VisionInputs& in) { return VisionValue(in.side == 0 ? "30" : "-30"); }

const VisionRows kVisionZoneRows = {
    {"Standard", VisionLiteral::kInteger, &VisionInputs::standard},
    {"Wiped_Area_visi", VisionLiteral::kText, [](const VisionInputs&) { return visionText("False"); }},
    {"Windshield", VisionLiteral::kText, visionList},
    {"windshield_collector", VisionLiteral::kText, visionCollector},
    {"Eyellipse_Instance_Name", VisionLiteral::kString, visionEye},
};

const VisionRows kShadeBandRows = {
    {"glazing_switch", VisionLiteral::kText, [](const VisionInputs&) { return visionText("{True, False, False}"); }},
    {"forward_glazing_surface", VisionLiteral::kText, visionList},
    {"forward_collector", VisionLiteral::kText, visionCollector},
    {"eyellipse", VisionLiteral::kText, visionEye},
};

const VisionRows kDfvRows = {
    {"Group_or_Individual?", VisionLiteral::kText, [](const VisionInputs&) { return visionText("0"); }},
    {"CreateChecker?", VisionLiteral::kText, [](const VisionInputs&) { return visionText("False"); }},
    {"Geometry_or_Angle?", VisionLiteral::kText, [](const VisionInputs&) { return visionText("0"); }},
    {"edge?", VisionLiteral::kText, [](const VisionInputs&) { return visionText("False"); }},
    {"windshield", VisionLiteral::kText, visionList},
    {"windshield_collector", VisionLiteral::kText, visionCollector},
    {"eye", VisionLiteral::kText, visionEye},
};

const VisionRows kApoRows = {
    {"standard", VisionLiteral::kInteger, &VisionInputs::standard},
    {"EyeMethod", VisionLiteral::kText, [](const VisionInputs&) { return visionText("0"); }},
    {"AnalysisMethod", VisionLiteral::kText, [](const VisionInputs&) { return visionText("1"); }},
    {"LimitMethod", VisionLiteral::kText, [](const VisionInputs&) { return visionText("2"); }},
    {"a_pillar_side_input", VisionLiteral::kInteger, &VisionInputs::side},
    {"head_angle_limit", VisionLiteral::kText, visionLimit},
    {"eye_angle_limit", VisionLiteral::kText, visionLimit},
    {"eyellipse", VisionLiteral::kText, visionEye},
};

// Writes a new instance of the feature with the rows over what `gather`
// gives, then updates the model. A failure after the caller made a
// selection collector also logs the collector for deletion.
template <typename Gather>
void writeFeature(const VisionFeature& f, const VisionRows& rows, tag_t collector, Gather gather) {
  zrvpack::runProtected(
      f.mark, f.status,
      [&] {
        std::string name = zrvpack::newName(f.base);
        Params params;
        zrvpack::addRows(rows, gather(), params);
        zrvpack::writeInstance(name, f.ruleClass, params);
        check(UPDATE_do_update());
      },
      [&] {
        // The failure is reported already; a collector that cannot be
        // logged has nothing more to undo.
        if (collector != NULL_TAG) (void)UPDATE_log_entity_to_delete(collector);
      });
}

}  // namespace

void ZR_VPACK_create_vision_zones(const char* occupant, int count, const tag_t* objects, tag_t collector) {
  writeFeature(kVisionZones, kVisionZoneRows, collector, [&] {
    VisionInputs in;
    in.standard = occupantInteger(occupant, "vehicle_class");
    in.geometry = geometry(count, objects, collector);
    in.eyellipse = "Root:" + zrvpack::eyellipseName(occupant);
    return in;
  });
}

void ZR_VPACK_create_glazing_shade_bands(const char* occupant, int count, const tag_t* objects, tag_t collector) {
  writeFeature(kShadeBands, kShadeBandRows, collector, [&] {
    VisionInputs in;
    in.geometry = geometry(count, objects, collector);
    in.eyellipse = eyellipseReference(occupant);
    return in;
  });
}

void ZR_VPACK_create_dfv(const char* occupant, int count, const tag_t* objects, tag_t collector) {
  writeFeature(kDfv, kDfvRows, collector, [&] {
    VisionInputs in;
    in.geometry = geometry(count, objects, collector);
    in.eyellipse = eyellipseReference(occupant);
    return in;
  });
}

void ZR_VPACK_create_apo(const char* occupant) {
  writeFeature(kApo, kApoRows, NULL_TAG, [&] {
    VisionInputs in;
    in.standard = occupantInteger(occupant, "vehicle_class");
    in.side = occupantInteger(occupant, "driver_side");
    in.eyellipse = eyellipseReference(occupant);
    return in;
  });
}
