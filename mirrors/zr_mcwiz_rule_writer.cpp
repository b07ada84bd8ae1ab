// The mirror certification wizard's rule instance: every parameter gathered
// from the groups and steps and written by the instance's rows, in the rule
// class's order and under the names it reads, the selections linked from
// other parts and written as objects of the work part, the collectors that can no longer stand dropped, and
// the inside mirror's requirement source. The instance's error code is
// what the output group judges the write by; a host call that fails is
// raised, so that the launch reports it and undoes the run.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_defaults.h"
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

// Any nonzero host return code is raised instead of returned, so each host call wrapped in it ends
// createMirrorRule at that point.
void check(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

// The preference keys of the inside standards' requirements, by code.
struct RequirementKeys {
  const char* project;
  const char* property;
  const char* id;
};
// Indexed directly by the inside standard code, so the rows must stay in code order;
// ZR_MCWIZ_ask_requirement_source checks the code's range before it indexes.
const RequirementKeys kRequirementKeys[ZR_MC_INSIDE_CODES] = {
    {"ZR_MC_INSIDE_UC_PROJ_NAME", "ZR_MC_INSIDE_UC_ANG_PROPERTY_NAME", "ZR_MC_INSIDE_UC_ANG_ID_REV"},
    {"ZR_MC_INSIDE_EU_PROJ_NAME", "ZR_MC_INSIDE_EU_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_EU_DIS_ID_REV"},
    {"ZR_MC_INSIDE_JP_PROJ_NAME", "ZR_MC_INSIDE_JP_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_JP_DIS_ID_REV"},
    {"ZR_MC_INSIDE_AS_PROJ_NAME", "ZR_MC_INSIDE_AS_ANG_PROPERTY_NAME", "ZR_MC_INSIDE_AS_ANG_ID_REV"},
    {"ZR_MC_INSIDE_AG_PROJ_NAME", "ZR_MC_INSIDE_AG_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_AG_DIS_ID_REV"},
    {"ZR_MC_INSIDE_CN_PROJ_NAME", "ZR_MC_INSIDE_CN_DIS_PROPERTY_NAME", "ZR_MC_INSIDE_CN_DIS_ID_REV"},
};

// A preference's text as a new copy in host memory.
char* preferenceCopy(const char* key) { return SM_string_copy(tessun::preferenceText(key).c_str()); }

// Two copies of one preference, as a new array in host memory.
char** twoOf(const char* key) {
  // Both entries are separate copies of the same preference text, so each can be freed on its own;
  // the caller frees both texts and then the array, as the pair lambda in gatherRequirement does.
  auto** texts = static_cast<char**>(SM_alloc(2 * sizeof(char*)));
  texts[0] = preferenceCopy(key);
  texts[1] = preferenceCopy(key);
  return texts;
}

// A point without an id gives the literal "0" instead of a reference, so an id parameter always
// has a value to write.
std::string pointIdText(tag_t point) { return point != NULL_TAG ? tessun::ruleReference(point) : "0"; }

// One selection: its objects and the collector that may stand for them.
struct Selection {
  // A copy of the selected objects, not the host array they came in.
  std::vector<tag_t> objects;
  // NULL_TAG when there is none or once Collect has dropped it.
  tag_t collector = NULL_TAG;
};

// The host array is handed to tessun::HostArray and the tags are copied out first, so the
// Selection keeps its own list. Null tags or a count of zero give an empty list, but the collector
// is still kept.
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
  // Appends to entities, the list the extraction table is built from. Objects added after the
  // table is created cannot be mapped through it.
  void add(const std::vector<tag_t>& objects) {
    ZR_add_entities_to_array(static_cast<int>(objects.size()), objects.data(), &entities);
  }
  // NULL_TAG is ignored, for example a driver sheet that was never asked for.
  void add(tag_t object) {
    if (object != NULL_TAG) add(std::vector<tag_t>{object});
  }
  template <typename Clear>
  void drop(Selection* s, Clear clear) {
    // Without a collector nothing happens and clear is not called. Otherwise the collector is
    // recorded, nulled in the Selection so selectionText and collectorText treat it as gone, and
    // clear nulls it on its group too.
    if (s->collector == NULL_TAG) return;
    dropped.push_back(s->collector);
    s->collector = NULL_TAG;
    clear();
  }
  // A collector stands only for objects all in the work part.
  template <typename Clear>
  void keep(Selection* s, Clear clear) {
    // The objects are always queued for linking, whether or not the collector survives.
    add(s->objects);
    std::vector<tag_t> objects = s->objects;
    if (s->collector != NULL_TAG &&
        !ZRINT_objs_is_in_work_part(static_cast<int>(objects.size()), objects.data(), true))
      drop(s, clear);
  }
  // The first failing log call raises and stops the loop, so later collectors stay unlogged.
  void logDropped() const {
    for (tag_t collector : dropped) check(UPDATE_log_entity_to_delete(collector));
  }
  // Objects to be linked, in the order they were added.
  std::vector<tag_t> entities;
  // Collectors taken off their selections, waiting for logDropped.
  std::vector<tag_t> dropped;
};

// Frees the extraction table when the holder goes out of scope at the end of createMirrorRule.
struct TableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~TableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// The objects mapped through the extraction table, as objects of the work
// part, each by its reference.
std::vector<std::string> mapped(const std::vector<tag_t>& given, DIEDES_extraction_table_p table) {
  // Null tags are filtered first. For example, {a, NULL_TAG, b} maps two objects and gives two
  // references in that order.
  std::vector<tag_t> objects;
  for (tag_t t : given)
    if (t != NULL_TAG) objects.push_back(t);
  std::vector<std::string> out;
  // An empty or all-null input returns before the mapping call is made.
  if (objects.empty()) return out;
  const int count = static_cast<int>(objects.size());
  // Sized to the filtered objects, one slot each, because the mapping fills it position by
  // position.
  std::vector<tag_t> linked(objects.size(), NULL_TAG);
  check(ZR_map_from_extraction_table(table, count, objects.data(), linked.data()));
  // The linked objects are turned into work part objects before their references are taken.
  ZRINT_convert_selected_objs_to_work_part(count, linked.data());
  for (tag_t t : linked) out.push_back(tessun::ruleReference(t));
  return out;
}

// A NULL_TAG object gives the rule list of an empty vector.
std::string objectText(tag_t object, DIEDES_extraction_table_p table) {
  return tessun::ruleList(mapped({object}, table));
}

// The list parameter of a selection: empty while its collector stands.
std::string selectionText(const Selection& s, DIEDES_extraction_table_p table) {
  // While a collector stands, the objects reach the rule only through it, so their own list is
  // written empty.
  return s.collector != NULL_TAG ? "{}" : tessun::ruleList(mapped(s.objects, table));
}

// A one-element list holding the collector's reference, or an empty list once the collector is
// dropped.
std::string collectorText(const Selection& s) {
  return s.collector != NULL_TAG ? "{" + tessun::ruleReference(s.collector) + "}" : "{}";
}

// The inside mirror's requirement parameters after its source type.
void gatherRequirement(ZR_MCWIZ_rule_data* d, int code) {
  // The outputs start empty so that a code outside 0 to 5, which leaves them null, still writes
  // "{}" and an empty project name.
  int type = 0;
  char* project = nullptr;
  char** properties = nullptr;
  char** ids = nullptr;
  ZR_MCWIZ_ask_requirement_source(code, &type, &project, &properties, &ids);
  // The holder keeps project alive until this function returns, so the copy into
  // requiredProjectName below still reads valid memory.
  tessun::HostString heldProject(project);
  // A null array becomes "{}". Otherwise the two texts are joined into one list, and then both
  // texts and the array are freed.
  auto pair = [](char** texts) {
    const std::string text = texts ? tessun::ruleStringList(texts, 2, ", ") : "{}";
    if (texts) {
      SM_free(texts[0]);
      SM_free(texts[1]);
      SM_free(texts);
    }
    return text;
  };
  d->requiredPropertyNames = pair(properties);
  d->requiredIdList = pair(ids);
  d->requiredSourceType = type;
  d->requiredProjectName = project ? project : "";
  // Source types 1 to 3 write the project and property names, and type 5 writes the ids. Any other
  // type writes only Required_Source_Type. For example, type 2 writes the project name and
  // property names but no ids.
  d->requiredProject = type >= 1 && type <= 3;
  d->requiredIds = type == 5;
}

// The group at the index is cast without a check, so the caller must pass the index that holds a
// group of that type.
template <typename Group>
Group* groupAt(ZR_MCWIZ_app* app, int index) {
  return static_cast<Group*>(app->getGroupAtIndex(index));
}

}  // namespace

// Example: location passenger and standard 5 gives outside, comparesDriver, and no wheelPoint. Any
// location other than the two sides counts as inside. eyeBased comes from ZR_MCWIZ_is_eye_based.
void ZR_MCWIZ_rule_decide(ZR_MCWIZ_rule_data* d) {
  const int passenger = Corvane::ZR_MCWIZ_PASSENGER_SIDE;
  d->outside = d->location == Corvane::ZR_MCWIZ_DRIVER_SIDE || d->location == passenger;
  d->inside = !d->outside;
  d->eyeBased = ZR_MCWIZ_is_eye_based(d->location, d->standard);
  d->hipBased = !d->eyeBased;
  d->comparesDriver = d->location == passenger && (d->standard == 0 || d->standard == 5);
  d->wheelPoint = d->location == passenger && d->standard == 4;
}

// Built once on the first call and reused by every write.
const std::vector<tessun::ParamRow<ZR_MCWIZ_rule_data>>& ZR_MCWIZ_rule_rows() {
  using D = ZR_MCWIZ_rule_data;
  using L = tessun::Literal;
  // Each row is a parameter name, its literal kind and its member. A fourth member names the flag
  // that gates the row, and rows without one are always written. The names must match the rule
  // class's letter for letter, so they stay exactly as spelled here.
  static const std::vector<tessun::ParamRow<D>> rows = {
      {"location", L::kInteger, &D::location},
      {"standard", L::kInteger, &D::standard},
      {"unit", L::kInteger, &D::unit},
      {"eyellipse", L::kText, &D::eyellipse, &D::eyeBased},
      {"eye_percentile", L::kInteger, &D::eyePercentile, &D::eyeBased},
      {"eye_point_distance", L::kInteger, &D::eyePointDistance, &D::eyeBased},
      {"hip_point", L::kPointTitle, &D::hipPoint, &D::hipBased},
      {"hip_point_id", L::kText, &D::hipPointId, &D::hipBased},
      {"back_angle", L::kInteger, &D::backAngle, &D::hipBased},
      {"seat_track_travel", L::kInteger, &D::seatTrackTravel, &D::hipBased},
      {"eye_head_rotate_sw", L::kFlagTitle, &D::eyeHeadRotate, &D::hipBased},
      {"mirror_sheet", L::kText, &D::mirrorSheet},
      {"pivot_point", L::kPointTitle, &D::pivotPoint},
      {"pivot_point_id", L::kText, &D::pivotPointId},
      {"prime_point", L::kPointTitle, &D::primePoint, &D::outside},
      {"prime_point_id", L::kText, &D::primePointId, &D::outside},
      {"skip_area_comparison", L::kFlagTitle, &D::skipAreaComparison, &D::comparesDriver},
      {"driver_sheet", L::kText, &D::driverSheet, &D::comparesDriver},
      {"bezel_curve_num", L::kInteger, &D::bezelCurveCount, &D::outside},
      {"bezel_curves", L::kText, &D::bezelCurves, &D::outside},
      {"bezel_section", L::kText, &D::bezelSection, &D::outside},
      {"ground_wide_point", L::kPointTitle, &D::groundWidePoint, &D::outside},
      {"ground_wide_point_id", L::kText, &D::groundWidePointId, &D::outside},
      {"wheel_protrution_point", L::kPointTitle, &D::wheelProtrusionPoint, &D::wheelPoint},
      {"wheel_protrution_point_id", L::kText, &D::wheelProtrusionPointId, &D::wheelPoint},
      {"ground_point", L::kPointTitle, &D::groundPoint, &D::inside},
      {"ground_point_id", L::kText, &D::groundPointId, &D::inside},
      {"backlite_sheet", L::kText, &D::backliteSheet, &D::inside},
      {"backlite_collector", L::kText, &D::backliteCollector, &D::inside},
      {"mirror_type", L::kInteger, &D::mirrorType},
      {"convex_radiu", L::kNumber, &D::convexRadius},
      {"deviate_from_standard_sw", L::kFlagTitle, &D::deviate},
      {"target_distance", L::kNumber, &D::targetDistance},
      {"target_width_angular", L::kNumber, &D::targetWidth},
      {"vechile_loading_sw", L::kFlagTitle, &D::loading},
      {"design_reference_point", L::kPointTitle, &D::designReferencePoint, &D::loading},
      {"design_reference_point_id", L::kText, &D::designReferencePointId, &D::loading},
      {"front_load_point", L::kPointTitle, &D::frontLoadPoint, &D::loading},
      {"front_load_point_id", L::kText, &D::frontLoadPointId, &D::loading},
      {"rear_load_point", L::kPointTitle, &D::rearLoadPoint, &D::loading},
      {"rear_load_point_id", L::kText, &D::rearLoadPointId, &D::loading},
      {"eye_mirror_sheet_num", L::kInteger, &D::eyeMirrorCount},
      {"eye_mirror_sheets", L::kText, &D::eyeMirrorSheets},
      {"eye_mirror_collector", L::kText, &D::eyeMirrorCollector},
      {"mirror_target_restrict_num", L::kInteger, &D::mirrorTargetCount},
      {"mirror_target_sheets", L::kText, &D::mirrorTargetSheets},
      {"mirror_target_collector", L::kText, &D::mirrorTargetCollector},
      {"geometry_color", L::kText, &D::geometryColor},
      {"user_remarks_num", L::kInteger, &D::remarkCount},
      {"user_remarks", L::kText, &D::remarks},
      {"legal_radius_min", L::kNumber, &D::legalRadiusMin},
      {"legal_radius_max", L::kNumber, &D::legalRadiusMax},
      {"standard_distance", L::kNumber, &D::standardDistance},
      {"standard_width_angular", L::kNumber, &D::standardWidth},
      {"mirror_rotate_sw", L::kFlagLower, &D::mirrorRotate},
      {"Required_Source_Type", L::kInteger, &D::requiredSourceType},
      {"Required_Project_Name", L::kString, &D::requiredProjectName, &D::requiredProject},
      {"Required_Property_Names", L::kText, &D::requiredPropertyNames, &D::requiredProject},
      {"Required_PQ_Ids", L::kText, &D::requiredIdList, &D::requiredIds},
  };
  return rows;
}

// The outputs are reset first, so an early return or a raised read leaves null texts and a source
// type of 0.
void ZR_MCWIZ_ask_requirement_source(int code, int* sourceType, char** project, char*** properties, char*** ids) {
  *project = nullptr;
  *properties = nullptr;
  *ids = nullptr;
  *sourceType = 0;
  // The source type is read for any code, including one with no requirement keys.
  check(ZR_read_def_validation_req_source_type("ZR_REQUIREMENT_SETTING_MC_TYPE_WIN",
                                               "ZR_REQUIREMENT_SETTING_MC_TYPE_UNX", sourceType));
  // Guards the index into kRequirementKeys; a code out of range keeps only the source type.
  if (code < 0 || code >= ZR_MC_INSIDE_CODES) return;
  const RequirementKeys& keys = kRequirementKeys[code];
  *project = preferenceCopy(keys.project);
  *properties = twoOf(keys.property);
  *ids = twoOf(keys.id);
}

namespace Corvane {

// Returns the new instance's error_code. The selections must all be gathered into collect before
// the extraction table is created, because every object text is mapped through that table. The
// rule is written before any dropped collector is logged for deletion.
int ZR_MCWIZ_app::createMirrorRule() {
  ZR_MCWIZ_rule_data d;
  d.location = askLocation();
  d.standard = askStandard();
  ZR_MCWIZ_rule_decide(&d);
  // The standard code, used for the legal values and the requirement keys.
  const int code = d.standard;
  const bool outside = d.outside, inside = d.inside, eyeBased = d.eyeBased;
  const bool comparesDriver = d.comparesDriver, wheelPoint = d.wheelPoint;

  auto* eye = static_cast<ZR_WIZ_eye_step*>(askStep(ZR_MCWIZ_ELLIPSE_GROUP, ZR_MCWIZ_EYELLIPSE_STEP));
  auto* elp = groupAt<ZR_MCWIZ_elp_group>(this, ZR_MCWIZ_ELLIPSE_GROUP);
  auto* sgrp = groupAt<ZR_MCWIZ_sgrp_group>(this, ZR_MCWIZ_SGRP_GROUP);
  ZR_MCWIZ_mpd_group* mirror = askMirrorGroup();
  auto* vehicle = groupAt<ZR_MCWIZ_vpd_group>(this, ZR_MCWIZ_VEHICLE_GROUP);
  ZR_MCWIZ_aod_group* options = askOptionsGroup();
  auto* output = groupAt<ZR_MCWIZ_opt_group>(this, ZR_MCWIZ_OUTPUT_GROUP);

  // The selections written as references, gathered to be linked.
  Collect collect;
  // driverSheet stays NULL_TAG unless the driver mirror is compared and not skipped, and
  // Collect::add ignores NULL_TAG.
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
  // Bezel curves apply only to a side mirror. For the inside mirror, any bezel collector is
  // dropped and cleared on the mirror group, and its curves are not linked.
  if (outside)
    collect.keep(&bezel, clearBezel);
  else
    collect.drop(&bezel, clearBezel);
  // Reset before each query, so a group that leaves an output unset does not pass on the previous
  // selection's values.
  count = 0;
  tags = nullptr;
  collector = NULL_TAG;
  vehicle->askBackliteSheet(&count, &tags);
  vehicle->askBackliteCollector(&collector);
  Selection backlite = held(count, tags, collector);
  auto clearBacklite = [&] { vehicle->setBackliteCollector(NULL_TAG); };
  // The backlite applies only to the inside mirror; a side mirror drops its collector.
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
  // Eye mirror restrictions are kept for every location.
  collect.keep(&eyeMirror, [&] { options->setEMCollector(NULL_TAG); });
  count = 0;
  tags = nullptr;
  collector = NULL_TAG;
  options->askMTRestrictions(&count, &tags);
  options->askMTCollector(&collector);
  Selection mirrorTarget = held(count, tags, collector);
  collect.keep(&mirrorTarget, [&] { options->setMTCollector(NULL_TAG); });

  // Zero-initialized because ZR_MCWIZ_ask_legal_values returns early for a code out of range, so
  // such a code writes zeros.
  ZR_mc_legal_values_s legal = {};
  ZR_MCWIZ_ask_legal_values(d.location, code, ZR_MCWIZ_ask_default_values(), &legal);

  TableHold table;
  // With nothing gathered, a count of 0 and a null array are passed.
  check(DIEDES_UTILS_create_extraction_table(askFrec(), static_cast<int>(collect.entities.size()),
                                             collect.entities.empty() ? nullptr : collect.entities.data(),
                                             &table.table));

  // Reused for every point id query below; each query overwrites it before pointIdText reads it.
  tag_t point = NULL_TAG;
  d.unit = PART_ask_units(CONTEXT_ask_work_part());
  if (eyeBased) {
    char* instance = nullptr;
    eye->askEyellipse(nullptr, &instance);
    tessun::HostString heldInstance(instance);
    // A trailing colon is appended to the instance name, so a null instance writes ":".
    d.eyellipse = std::string(instance ? instance : "") + ":";
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    eye->askEyePercentile(&percentile);
    d.eyePercentile = static_cast<int>(percentile);
    elp->askEyePointDist(&d.eyePointDistance);
  } else {
    sgrp->askHipPoint(d.hipPoint);
    sgrp->askHipPointID(&point);
    d.hipPointId = pointIdText(point);
    sgrp->askBackAngle(&d.backAngle);
    sgrp->askSeatTrackTravel(&d.seatTrackTravel);
    sgrp->askEyeHeadRotate(&d.eyeHeadRotate);
  }
  // The mirror sheet is written for every location.
  d.mirrorSheet = objectText(sheet, table.table);
  mirror->askPivotPoint(d.pivotPoint);
  mirror->askPivotPointID(&point);
  d.pivotPointId = pointIdText(point);
  if (outside) {
    mirror->askPrimePoint(d.primePoint);
    mirror->askPrimePointID(&point);
    d.primePointId = pointIdText(point);
  }
  if (comparesDriver) {
    d.skipAreaComparison = skip;
    // A skipped comparison writes an empty driver sheet list, matching the driver sheet that was
    // never gathered.
    d.driverSheet = skip ? std::string("{}") : objectText(driverSheet, table.table);
  }
  if (outside) {
    // The count is the number of selected curves even while a collector stands. For example, 3
    // curves with a collector kept give bezel_curve_num 3, bezel_curves {} and bezel_section
    // {reference}.
    d.bezelCurveCount = static_cast<int>(bezel.objects.size());
    d.bezelCurves = selectionText(bezel, table.table);
    d.bezelSection = collectorText(bezel);
    vehicle->askGroundWideP(d.groundWidePoint);
    vehicle->askGroundWidePID(&point);
    d.groundWidePointId = pointIdText(point);
  }
  if (wheelPoint) {
    vehicle->askWheelProtrusionP(d.wheelProtrusionPoint);
    vehicle->askWheelProtrusionPID(&point);
    d.wheelProtrusionPointId = pointIdText(point);
  }
  if (inside) {
    vehicle->askGroundPoint(d.groundPoint);
    vehicle->askGroundPointID(&point);
    d.groundPointId = pointIdText(point);
    d.backliteSheet = selectionText(backlite, table.table);
    d.backliteCollector = collectorText(backlite);
  }
  options->askMirTypeOption(&d.mirrorType);
  options->askConvexRadius(&d.convexRadius);
  options->askDeviateStandard(&d.deviate);
  double targets[2] = {0.0, 0.0};
  // The two deviation targets are read whether or not deviation is on.
  options->askDeviateValue(targets);
  d.targetDistance = targets[0];
  d.targetWidth = targets[1];
  // This flag also gates the loading point rows and the id rows.
  options->askUseLoading(&d.loading);
  if (d.loading) {
    options->askDesignRefPoint(d.designReferencePoint);
    options->askDesignRefPointID(&point);
    d.designReferencePointId = pointIdText(point);
    options->askFrontLoadPoint(d.frontLoadPoint);
    options->askFrontLoadPointID(&point);
    d.frontLoadPointId = pointIdText(point);
    options->askRearLoadPoint(d.rearLoadPoint);
    options->askRearLoadPointID(&point);
    d.rearLoadPointId = pointIdText(point);
  }
  d.eyeMirrorCount = static_cast<int>(eyeMirror.objects.size());
  d.eyeMirrorSheets = selectionText(eyeMirror, table.table);
  d.eyeMirrorCollector = collectorText(eyeMirror);
  d.mirrorTargetCount = static_cast<int>(mirrorTarget.objects.size());
  d.mirrorTargetSheets = selectionText(mirrorTarget, table.table);
  d.mirrorTargetCollector = collectorText(mirrorTarget);
  // Zero-filled, so colors the group leaves unset are written as 0.
  int colors[ZR_MCWIZ_COLOR_COUNT] = {};
  output->askObjectColor(colors);
  d.geometryColor = tessun::ruleIntegerList(colors, ZR_MCWIZ_COLOR_COUNT);
  // A remark is the user's text: escaped, so that a quote or a brace in it
  // cannot end its literal, and read back as written.
  int remarkCount = 0;
  char** remarks = nullptr;
  output->askUserRemarks(&remarkCount, &remarks);
  d.remarkCount = remarkCount;
  // A null array is written as an empty list, while the count is still written as the group
  // returned it.
  d.remarks = tessun::ruleStringList(remarks, remarks ? remarkCount : 0);
  for (int i = 0; i < remarkCount && remarks; ++i) SM_free(remarks[i]);
  SM_free(remarks);
  d.legalRadiusMin = legal.legal_radius_min;
  d.legalRadiusMax = legal.legal_radius_max;
  d.standardDistance = legal.standard_distance;
  d.standardWidth = legal.standard_width_angular;
  mirror->askMirrorRotation(&d.mirrorRotate);
  // Only the inside mirror has a requirement source; for a side mirror the requirement flags stay
  // false and the source type stays 0.
  if (inside) gatherRequirement(&d, code);

  tessun::ParameterList p;
  // Each gated row is written only when its flag is set.
  tessun::writeRows(ZR_MCWIZ_rule_rows(), d, &p);
  char ruleName[ZR_MCWIZ_TEXT_SIZE];
  askRuleName(ruleName);
  // Creates the instance under "Root:" in the work part, with the rule class the wizard reads
  // back.
  check(p.createChildRule(CONTEXT_ask_work_part(), "Root:", ruleName, ZR_MCWIZ_RULE_CLASS));
  // The update also deletes the collectors dropped above.
  collect.logDropped();
  // A failed update raises, and the deletions logged above are then undone with the run.
  check(UPDATE_do_update());

  // The error_code attribute of the instance just created, addressed by its rule name.
  const std::string path = std::string("Root:") + ruleName + ":error_code:";
  int error = 0;
  check(ZR_RL_ask_integer(path.c_str(), &error));
  return error;
}

}  // namespace Corvane
