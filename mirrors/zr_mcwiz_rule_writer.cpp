// The mirror certification wizard's rule instance: every parameter written
// from the groups and steps, in the rule class's order and under the names
// it reads, the selections linked from other parts and written as objects
// of the work part, the collectors that can no longer stand dropped, and
// the inside mirror's requirement source. The instance's error code is
// what the output group judges the write by; a host call that fails is
// raised, so that the launch reports it and undoes the run.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/validation.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_rule.h"
#include "mirrors/zr_mcwiz_standards.h"

namespace {

using namespace Corvane;

void check(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

// The preference keys of the inside standards' requirements, by code.
struct RequirementKeys {
  const char* project;
  const char* property;
  const char* id;
};
const RequirementKeys kRequirementKeys[ZR_MC_INSIDE_CODES] = {
    {"ZR_MC_INSIDE_UC_PROJ_NAME", "ZR_MC_INSIDE_UC_ANG_PROPERTY_NAME", "ZR_MC_INSIDE_UC_ANG_ID_REV"},
    {"ZR_MC_INSIDE_EU_PROJ_NAME", "ZR_MC_INSIDE_EU_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_EU_DIS_ID_REV"},
    {"ZR_MC_INSIDE_JP_PROJ_NAME", "ZR_MC_INSIDE_JP_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_JP_DIS_ID_REV"},
    {"ZR_MC_INSIDE_AS_PROJ_NAME", "ZR_MC_INSIDE_AS_ANG_PROPERTY_NAME", "ZR_MC_INSIDE_AS_ANG_ID_REV"},
    {"ZR_MC_INSIDE_AG_PROJ_NAME", "ZR_MC_INSIDE_AG_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_AG_DIS_ID_REV"},
    {"ZR_MC_INSIDE_CN_PROJ_NAME", "ZR_MC_INSIDE_CN_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_CN_DIS_ID_REV"},
};

// Two copies of one preference, as a new array in host memory.
char** twoOf(const char* key) {
  auto** texts = static_cast<char**>(SM_alloc(2 * sizeof(char*)));
  texts[0] = PMAN_ask_string(key);
  texts[1] = PMAN_ask_string(key);
  return texts;
}

std::string referenceText(tag_t object) {
  char* text = nullptr;
  const int rc = ZR_reference_object(object, &text);
  tessun::HostString held(text);
  check(rc);
  return text ? text : "";
}

std::string pointText(const double p[3]) {
  char text[200];
  std::snprintf(text, sizeof text, "Point(%f,%f,%f)", p[0], p[1], p[2]);
  return text;
}

std::string realText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

std::string pointIdText(tag_t point) { return point != NULL_TAG ? referenceText(point) : "0"; }
const char* switchText(bool on) { return on ? "True" : "False"; }

// One selection: its objects and the collector that may stand for them.
struct Selection {
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
};

Selection held(int count, tag_t* tags, tag_t collector) {
  tessun::HostArray<tag_t> hold(tags);
  Selection s;
  if (tags && count > 0) s.objects.assign(tags, tags + count);
  s.collector = collector;
  return s;
}

// The objects to link into the work part and the collectors dropped. A
// dropped collector is logged for deletion only once the instance is
// written, so that a failed write, undone, leaves no deletion pending.
class Collect {
 public:
  void add(const std::vector<tag_t>& objects) {
    ZR_add_entities_to_array(static_cast<int>(objects.size()), objects.data(), &entities);
  }
  void add(tag_t object) {
    if (object != NULL_TAG) add(std::vector<tag_t>{object});
  }
  template <typename Clear>
  void drop(Selection* s, Clear clear) {
    if (s->collector == NULL_TAG) return;
    dropped.push_back(s->collector);
    s->collector = NULL_TAG;
    clear();
  }
  // A collector stands only for objects all in the work part.
  template <typename Clear>
  void keep(Selection* s, Clear clear) {
    add(s->objects);
    std::vector<tag_t> objects = s->objects;
    if (s->collector != NULL_TAG &&
        !ZRINT_objs_is_in_work_part(static_cast<int>(objects.size()), objects.data(), true))
      drop(s, clear);
  }
  void logDropped() const {
    for (tag_t collector : dropped) check(UPDATE_log_entity_to_delete(collector));
  }
  std::vector<tag_t> entities;
  std::vector<tag_t> dropped;
};

struct TableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~TableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// The objects mapped through the extraction table, as objects of the work
// part, each by its reference.
std::vector<std::string> mapped(const std::vector<tag_t>& given, DIEDES_extraction_table_p table) {
  std::vector<tag_t> objects;
  for (tag_t t : given)
    if (t != NULL_TAG) objects.push_back(t);
  std::vector<std::string> out;
  if (objects.empty()) return out;
  const int count = static_cast<int>(objects.size());
  std::vector<tag_t> linked(objects.size(), NULL_TAG);
  check(ZR_map_from_extraction_table(table, count, objects.data(), linked.data()));
  ZRINT_convert_selected_objs_to_work_part(count, linked.data());
  for (tag_t t : linked) out.push_back(referenceText(t));
  return out;
}

std::string listText(const std::vector<std::string>& elements) {
  std::string text = "{";
  for (std::size_t i = 0; i < elements.size(); ++i) text += (i ? "," : "") + elements[i];
  return text + "}";
}

std::string objectText(tag_t object, DIEDES_extraction_table_p table) {
  return listText(mapped({object}, table));
}

// The list parameter of a selection: empty while its collector stands.
std::string selectionText(const Selection& s, DIEDES_extraction_table_p table) {
  return s.collector != NULL_TAG ? "{}" : listText(mapped(s.objects, table));
}

std::string collectorText(const Selection& s) {
  return s.collector != NULL_TAG ? "{" + referenceText(s.collector) + "}" : "{}";
}

// The parallel lists of names and values the child rule is created from.
class Parameters {
 public:
  void add(const char* name, const std::string& value) {
    names_.push_back(name);
    values_.push_back(value);
  }
  void add(const char* name, int value) { add(name, std::to_string(value)); }
  int count() const { return static_cast<int>(names_.size()); }
  std::vector<const char*> values() const {
    std::vector<const char*> out;
    for (const std::string& v : values_) out.push_back(v.c_str());
    return out;
  }
  const std::vector<const char*>& names() const { return names_; }

 private:
  std::vector<const char*> names_;
  std::vector<std::string> values_;
};

// The inside mirror's requirement parameters after its source type.
void addRequirement(Parameters* p, int code) {
  int type = 0;
  char* project = nullptr;
  char** properties = nullptr;
  char** ids = nullptr;
  ZR_MCWIZ_ask_requirement_source(code, &type, &project, &properties, &ids);
  tessun::HostString heldProject(project);
  auto pair = [](char** texts) {
    const std::string text = texts ? "{" + tessun::ruleStringLiteral(texts[0] ? texts[0] : "") + ", " +
                                         tessun::ruleStringLiteral(texts[1] ? texts[1] : "") + "}"
                                   : "{}";
    if (texts) {
      SM_free(texts[0]);
      SM_free(texts[1]);
      SM_free(texts);
    }
    return text;
  };
  const std::string propertyText = pair(properties);
  const std::string idText = pair(ids);
  p->add("Required_Source_Type", type);
  if (type >= 1 && type <= 3) {
    p->add("Required_Project_Name", tessun::ruleStringLiteral(project ? project : ""));
    p->add("Required_Property_Names", propertyText);
  } else if (type == 5) {
    p->add("Required_PQ_Ids", idText);
  }
}

template <typename Group>
Group* groupAt(ZR_MCWIZ_app* app, int index) {
  return static_cast<Group*>(app->getGroupAtIndex(index));
}

}  // namespace

void ZR_MCWIZ_ask_requirement_source(int code, int* sourceType, char** project, char*** properties, char*** ids) {
  *project = nullptr;
  *properties = nullptr;
  *ids = nullptr;
  *sourceType = 0;
  check(ZR_read_def_validation_req_source_type("ZR_REQUIREMENT_SETTING_MC_TYPE_WIN",
                                               "ZR_REQUIREMENT_SETTING_MC_TYPE_UNX", sourceType));
  if (code < 0 || code >= ZR_MC_INSIDE_CODES) return;
  const RequirementKeys& keys = kRequirementKeys[code];
  *project = PMAN_ask_string(keys.project);
  *properties = twoOf(keys.property);
  *ids = twoOf(keys.id);
}

namespace Corvane {

int ZR_MCWIZ_app::createMirrorRule() {
  const int location = askLocation();
  const int code = askStandard();
  const bool outside = location == ZR_MCWIZ_DRIVER_SIDE || location == ZR_MCWIZ_PASSENGER_SIDE;
  const bool inside = !outside;
  const bool eyeBased = ZR_MCWIZ_is_eye_based(location, code);
  const bool comparesDriver = location == ZR_MCWIZ_PASSENGER_SIDE && (code == 0 || code == 5);
  const bool wheelPoint = location == ZR_MCWIZ_PASSENGER_SIDE && code == 4;

  auto* eye = static_cast<ZR_WIZ_eye_step*>(askStep(ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP));
  auto* elp = groupAt<ZR_MCWIZ_elp_group>(this, ZR_MCWIZ_ELLIPSE_GROUP);
  auto* sgrp = groupAt<ZR_MCWIZ_sgrp_group>(this, ZR_MCWIZ_SGRP_GROUP);
  ZR_MCWIZ_mpd_group* mirror = askMirrorGroup();
  auto* vehicle = groupAt<ZR_MCWIZ_vpd_group>(this, ZR_MCWIZ_VEHICLE_GROUP);
  ZR_MCWIZ_aod_group* options = askOptionsGroup();
  auto* output = groupAt<ZR_MCWIZ_opt_group>(this, ZR_MCWIZ_OUTPUT_GROUP);

  // The selections written as references, gathered to be linked.
  Collect collect;
  tag_t sheet = NULL_TAG, driverSheet = NULL_TAG;
  mirror->askMirrorSheet(&sheet);
  collect.add(sheet);
  bool skip = false;
  mirror->askSkipAreaCom(&skip);
  if (comparesDriver && !skip) {
    mirror->askDriverMirror(&driverSheet);
    collect.add(driverSheet);
  }
  int count = 0;
  tag_t* tags = nullptr;
  tag_t collector = NULL_TAG;
  mirror->askBezelCurves(&count, &tags);
  mirror->askBezelSection(&collector);
  Selection bezel = held(count, tags, collector);
  auto clearBezel = [&] { mirror->setBezelSection(NULL_TAG); };
  if (outside)
    collect.keep(&bezel, clearBezel);
  else
    collect.drop(&bezel, clearBezel);
  count = 0;
  tags = nullptr;
  collector = NULL_TAG;
  vehicle->askBackliteSheet(&count, &tags);
  vehicle->askBackliteCollector(&collector);
  Selection backlite = held(count, tags, collector);
  auto clearBacklite = [&] { vehicle->setBackliteCollector(NULL_TAG); };
  if (inside)
    collect.keep(&backlite, clearBacklite);
  else
    collect.drop(&backlite, clearBacklite);
  count = 0;
  tags = nullptr;
  collector = NULL_TAG;
  options->askEMRestrictions(&count, &tags);
  options->askEMCollector(&collector);
  Selection eyeMirror = held(count, tags, collector);
  collect.keep(&eyeMirror, [&] { options->setEMCollector(NULL_TAG); });
  count = 0;
  tags = nullptr;
  collector = NULL_TAG;
  options->askMTRestrictions(&count, &tags);
  options->askMTCollector(&collector);
  Selection mirrorTarget = held(count, tags, collector);
  collect.keep(&mirrorTarget, [&] { options->setMTCollector(NULL_TAG); });

  ZR_mc_legal_values_s legal = {};
  ZR_MCWIZ_ask_legal_values(location, code, ZR_MCWIZ_ask_default_values(), &legal);

  TableHold table;
  check(DIEDES_UTILS_create_extraction_table(askFrec(), static_cast<int>(collect.entities.size()),
                                             collect.entities.empty() ? nullptr : collect.entities.data(),
                                             &table.table));

  Parameters p;
  double xyz[3] = {0.0, 0.0, 0.0};
  tag_t point = NULL_TAG;
  p.add("location", location);
  p.add("standard", code);
  p.add("unit", PART_ask_units(CONTEXT_ask_work_part()));
  if (eyeBased) {
    char* instance = nullptr;
    eye->askEyellipse(nullptr, &instance);
    tessun::HostString heldInstance(instance);
    p.add("eyellipse", std::string(instance ? instance : "") + ":");
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    eye->askEyePercentile(&percentile);
    p.add("eye_percentile", static_cast<int>(percentile));
    int distance = 0;
    elp->askEyePointDist(&distance);
    p.add("eye_point_distance", distance);
  } else {
    sgrp->askHipPoint(xyz);
    sgrp->askHipPointID(&point);
    p.add("hip_point", pointText(xyz));
    p.add("hip_point_id", pointIdText(point));
    int angle = 0, travel = 0;
    sgrp->askBackAngle(&angle);
    sgrp->askSeatTrackTravel(&travel);
    p.add("back_angle", angle);
    p.add("seat_track_travel", travel);
    bool rotate = false;
    sgrp->askEyeHeadRotate(&rotate);
    p.add("eye_head_rotate_sw", switchText(rotate));
  }
  p.add("mirror_sheet", objectText(sheet, table.table));
  mirror->askPivotPoint(xyz);
  mirror->askPivotPointID(&point);
  p.add("pivot_point", pointText(xyz));
  p.add("pivot_point_id", pointIdText(point));
  if (outside) {
    mirror->askPrimePoint(xyz);
    mirror->askPrimePointID(&point);
    p.add("prime_point", pointText(xyz));
    p.add("prime_point_id", pointIdText(point));
  }
  if (comparesDriver) {
    p.add("skip_area_comparison", switchText(skip));
    p.add("driver_sheet", skip ? std::string("{}") : objectText(driverSheet, table.table));
  }
  if (outside) {
    p.add("bezel_curve_num", static_cast<int>(bezel.objects.size()));
    p.add("bezel_curves", selectionText(bezel, table.table));
    p.add("bezel_section", collectorText(bezel));
    vehicle->askGroundWideP(xyz);
    vehicle->askGroundWidePID(&point);
    p.add("ground_wide_point", pointText(xyz));
    p.add("ground_wide_point_id", pointIdText(point));
  }
  if (wheelPoint) {
    vehicle->askWheelProtrusionP(xyz);
    vehicle->askWheelProtrusionPID(&point);
    p.add("wheel_protrution_point", pointText(xyz));
    p.add("wheel_protrution_point_id", pointIdText(point));
  }
  if (inside) {
    vehicle->askGroundPoint(xyz);
    vehicle->askGroundPointID(&point);
    p.add("ground_point", pointText(xyz));
    p.add("ground_point_id", pointIdText(point));
    p.add("backlite_sheet", selectionText(backlite, table.table));
    p.add("backlite_collector", collectorText(backlite));
  }
  int type = 0;
  options->askMirTypeOption(&type);
  p.add("mirror_type", type);
  double radius = 0.0;
  options->askConvexRadius(&radius);
  p.add("convex_radiu", realText(radius));
  bool deviate = false;
  options->askDeviateStandard(&deviate);
  p.add("deviate_from_standard_sw", switchText(deviate));
  double targets[2] = {0.0, 0.0};
  options->askDeviateValue(targets);
  p.add("target_distance", realText(targets[0]));
  p.add("target_width_angular", realText(targets[1]));
  bool loading = false;
  options->askUseLoading(&loading);
  p.add("vechile_loading_sw", switchText(loading));
  if (loading) {
    options->askDesignRefPoint(xyz);
    options->askDesignRefPointID(&point);
    p.add("design_reference_point", pointText(xyz));
    p.add("design_reference_point_id", pointIdText(point));
    options->askFrontLoadPoint(xyz);
    options->askFrontLoadPointID(&point);
    p.add("front_load_point", pointText(xyz));
    p.add("front_load_point_id", pointIdText(point));
    options->askRearLoadPoint(xyz);
    options->askRearLoadPointID(&point);
    p.add("rear_load_point", pointText(xyz));
    p.add("rear_load_point_id", pointIdText(point));
  }
  p.add("eye_mirror_sheet_num", static_cast<int>(eyeMirror.objects.size()));
  p.add("eye_mirror_sheets", selectionText(eyeMirror, table.table));
  p.add("eye_mirror_collector", collectorText(eyeMirror));
  p.add("mirror_target_restrict_num", static_cast<int>(mirrorTarget.objects.size()));
  p.add("mirror_target_sheets", selectionText(mirrorTarget, table.table));
  p.add("mirror_target_collector", collectorText(mirrorTarget));
  int colors[ZR_MCWIZ_COLOR_COUNT] = {};
  output->askObjectColor(colors);
  std::vector<std::string> colorTexts;
  for (int c : colors) colorTexts.push_back(std::to_string(c));
  p.add("geometry_color", listText(colorTexts));
  // A remark is the user's text: escaped, so that a quote or a brace in it
  // cannot end its literal, and read back as written.
  int remarkCount = 0;
  char** remarks = nullptr;
  output->askUserRemarks(&remarkCount, &remarks);
  std::vector<std::string> remarkTexts;
  for (int i = 0; i < remarkCount && remarks; ++i) {
    remarkTexts.push_back(tessun::ruleStringLiteral(remarks[i] ? remarks[i] : ""));
    SM_free(remarks[i]);
  }
  SM_free(remarks);
  p.add("user_remarks_num", remarkCount);
  p.add("user_remarks", listText(remarkTexts));
  p.add("legal_radius_min", realText(legal.legal_radius_min));
  p.add("legal_radius_max", realText(legal.legal_radius_max));
  p.add("standard_distance", realText(legal.standard_distance));
  p.add("standard_width_angular", realText(legal.standard_width_angular));
  bool rotation = false;
  mirror->askMirrorRotation(&rotation);
  p.add("mirror_rotate_sw", rotation ? "true" : "false");
  if (outside)
    p.add("Required_Source_Type", 0);
  else
    addRequirement(&p, code);

  char ruleName[ZR_MCWIZ_TEXT_SIZE];
  askRuleName(ruleName);
  const std::vector<const char*> values = p.values();
  check(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "Root:", ruleName, ZR_MCWIZ_RULE_CLASS, p.count(),
                                p.names().data(), values.data()));
  // The update also deletes the collectors dropped above.
  collect.logDropped();
  check(UPDATE_do_update());

  const std::string path = std::string("Root:") + ruleName + ":error_code:";
  int error = 0;
  check(ZR_RL_ask_integer(path.c_str(), &error));
  return error;
}

}  // namespace Corvane
