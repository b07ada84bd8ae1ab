// The A-pillar obstruction wizard's rule instance: the check of the eye and
// obstruction input before it is written, its parameters from the steps
// (with the collector housekeeping and the extraction of objects of other
// parts), the writing under its own undo mark with the rule's "rcode", and
// the report's result table read from the instance's validation checkers.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/undo.h"
#include "host/validation.h"
#include "vision/zr_apowiz_report.h"
#include "vision/zr_apowiz_rule.h"

namespace {

using namespace Corvane;

// Source name that ERROR_internal and tessun::reportRunFailure receive, so that failures of the
// writing are reported under this name.
constexpr const char* kDefinitionSource = "zr_apowiz_report_step_definitions";
// Undo mark name: UNDO_KZ_set_mark sets it in ZR_APOWIZ_write_rule, and undoTo and the catch block
// roll back to it under the same name.
constexpr const char* kMark = "create_apo_rule";
// ZR_APOWIZ_write_rule returns this when the writing threw but the undo to the mark succeeded, so
// the part is back as it was before the writing.
constexpr int kWriteFailed = 9;

// The static_cast assumes every report step passed in belongs to a ZR_APOWIZ_app.
ZR_APOWIZ_app* definitionAppOf(ZR_APOWIZ_report_step* step) { return static_cast<ZR_APOWIZ_app*>(step->askApp()); }

// SAE class A and B share the three-entry requirement (with eye rotation) and never take
// additional geometry; EEC/ECE and GB take two entries.
bool saeStandard(int standard) { return standard == ZR_APOWIZ_SAE_CLASS_A || standard == ZR_APOWIZ_SAE_CLASS_B; }

// A missing collector is skipped; any nonzero host code is raised, which aborts the caller.
void logForDeletion(tag_t collector) {
  if (collector == NULL_TAG) return;
  if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
}

// A geometry list of a step with its collector.
struct Geometry {
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
};

// The HostArray takes the host array and releases it on return, so each ask accessor's array is
// freed once copied; a null array gives an empty list whatever `count` says.
Geometry copyOf(int count, tag_t* tags, tag_t collector) {
  tessun::HostArray<tag_t> held(tags);
  Geometry g;
  if (tags) g.objects.assign(tags, tags + count);
  g.collector = collector;
  return g;
}

// A list that is written: its objects go to the extraction entities; a list
// not wholly in the work part loses its collector, which is logged for
// deletion and cleared through `clear`.
template <typename Clear>
void takeList(Geometry* g, std::vector<tag_t>* entities, Clear clear) {
  // Work-part membership is tested before the objects join the extraction entities; every object
  // of a written list joins, wholly in the work part or not.
  const int count = static_cast<int>(g->objects.size());
  const bool inWork = ZRINT_objs_is_in_work_part(count, g->objects.data(), true);
  ZR_add_entities_to_array(count, g->objects.data(), entities);
  // Once the collector is cleared, objectList writes the objects themselves and collectorList
  // writes "{}"; the step's collector is also set to NULL_TAG through `clear` so it does not keep
  // a tag logged for deletion.
  if (!inWork && g->collector != NULL_TAG) {
    logForDeletion(g->collector);
    g->collector = NULL_TAG;
    clear();
  }
}

// Frees the extraction table when ZR_APOWIZ_rule_parameters returns, also when an ERROR_raise
// unwinds it.
struct DefinitionTableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~DefinitionTableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// The list parameter of a geometry: empty with a collector, else the
// objects mapped through the extraction table into the work part.
std::string objectList(const Geometry& g, DIEDES_extraction_table_p table) {
  // A list that keeps its collector is written through the collector parameter alone, so its
  // object parameter stays empty; e.g. two objects a, b with no collector give "{ref(a),ref(b)}".
  if (g.collector != NULL_TAG || g.objects.empty()) return "{}";
  const int count = static_cast<int>(g.objects.size());
  std::vector<tag_t> mapped(g.objects.size(), NULL_TAG);
  // With a table the objects of other parts map to their extracted copies; without one they are
  // used as they stand.
  if (table) {
    if (int rc = ZR_map_from_extraction_table(table, count, g.objects.data(), mapped.data())) ERROR_raise(rc);
  } else {
    mapped = g.objects;
  }
  // The mapped tags are converted in place to work-part objects before their references are
  // written.
  ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
  std::string list = "{";
  for (std::size_t i = 0; i < mapped.size(); ++i) list += (i ? "," : "") + tessun::ruleReference(mapped[i]);
  return list + "}";
}

std::string collectorList(const Geometry& g) {
  return g.collector != NULL_TAG ? "{" + tessun::ruleReference(g.collector) + "}" : "{}";
}

// The requirement's values after its source type; which of them are
// written the rows decide.
void requirementParameters(int standard, ZR_APOWIZ_rule_data* d) {
  int source = 0;
  char project[ZR_APOWIZ_TEXT_SIZE] = "";
  char properties[3][ZR_APOWIZ_TEXT_SIZE] = {};
  char ids[3][ZR_APOWIZ_TEXT_SIZE] = {};
  double criteria[3] = {0.0, 0.0, 0.0};
  ZR_APOWIZ_read_requirement_settings(standard, &source, project, properties, ids, criteria);
  d->requiredSourceType = source;
  // The flags are decided again here because the source type read above is what sets requiredData,
  // requiredProject, requiredNames and requiredIds; the other fields were set by the caller before
  // this runs.
  ZR_APOWIZ_rule_decide(d);
  // The entry count matches the keys the settings reader uses: three for SAE, two for EEC/ECE and
  // GB.
  const int entries = saeStandard(standard) ? 3 : 2;
  const char* propertyTexts[3] = {properties[0], properties[1], properties[2]};
  const char* idTexts[3] = {ids[0], ids[1], ids[2]};
  if (d->requiredData) {
    std::string data = "{";
    // Each criterion is printed with "%f": SAE criteria 10, 5, 0 give "{10.000000, 5.000000,
    // 0.000000}".
    for (int i = 0; i < entries; ++i) data += (i ? ", " : "") + tessun::ruleNumber("%f", criteria[i]);
    d->requiredDataList = data + "}";
    // With the requirement's own data the property names are fixed, not taken from the
    // preferences.
    static const char* const kSae[] = {"Obstruction Angle", "Eye Rotation Angle", "Head Turn Angle"};
    static const char* const kOthers[] = {"Obstruction Angle", "Head Turn Angle"};
    d->requiredPropertyNames = tessun::ruleStringList(entries == 3 ? kSae : kOthers, entries, ", ");
  } else if (d->requiredProject) {
    d->requiredProjectName = project;
    d->requiredPropertyNames = tessun::ruleStringList(propertyTexts, entries, ", ");
  } else if (d->requiredIds) {
    d->requiredIdList = tessun::ruleStringList(idTexts, entries, ", ");
  }
}

// E.g. "apo" gives "root:apo:", the instance path that readRcode and the rewrite use.
std::string rulePath(const char* name) { return std::string("root:") + name + ":"; }

// The instance's "rcode"; a rule that does not say counts as a failure of
// the read.
int readRcode(const char* name) {
  int rcode = 0;
  // Reads "root:<name>:rcode:" after the update; the rule's zero means success.
  if (int rc = ZR_RL_ask_integer((rulePath(name) + "rcode:").c_str(), &rcode)) ERROR_raise(rc);
  return rcode;
}

void undoTo(int mark) {
  if (int rc = UNDO_KZ_undo_to_mark(mark, kMark)) ERROR_raise(rc);
}

}  // namespace

// The methods are set first; the flags follow from them and from requiredSourceType, and the rows
// use the flags to choose which parameters are written.
void ZR_APOWIZ_rule_decide(ZR_APOWIZ_rule_data* d) {
  // Pivot and eyellipse exclude each other, as do measure and criteria; a limit point or geometry
  // is chosen only under criteria.
  d->pivot = d->eyeMethod == ZR_APOWIZ_EYE_PIVOT;
  d->byEyellipse = !d->pivot;
  d->measure = d->analysisMethod == ZR_APOWIZ_MEASURE;
  d->criteria = !d->measure;
  d->limitPoint = d->criteria && d->limitMethod == ZR_APOWIZ_LIMIT_POINT;
  d->limitGeometry = d->criteria && d->limitMethod == ZR_APOWIZ_LIMIT_GEOMETRY;
  d->additional = !saeStandard(d->standard) && d->measure;
  // A criteria check against the angle limits alone names no requirement
  // beyond its source type.
  const bool required = !(d->analysisMethod == ZR_APOWIZ_CRITERIA && d->limitMethod == ZR_APOWIZ_LIMIT_ANGLES);
  // Source 0 writes the requirement's own data, 1 to 3 a project, 5 ids; the property names go
  // with 0 to 3.
  const int source = d->requiredSourceType;
  d->requiredData = required && source == 0;
  d->requiredProject = required && source >= 1 && source <= 3;
  d->requiredNames = d->requiredData || d->requiredProject;
  d->requiredIds = required && source == 5;
}

const std::vector<tessun::ParamRow<ZR_APOWIZ_rule_data>>& ZR_APOWIZ_rule_rows() {
  using D = ZR_APOWIZ_rule_data;
  using L = tessun::Literal;
  // Built once on first call; the order is the rule class's parameter order, and a row with a flag
  // member is written only when that flag is true.
  static const std::vector<tessun::ParamRow<D>> rows = {
      {"standard", L::kInteger, &D::standard},
      {"EyeMethod", L::kInteger, &D::eyeMethod},
      {"Existing_P_point_input", L::kText, &D::pivotPoint, &D::pivot},
      {"eyellipse", L::kText, &D::eyellipse, &D::byEyellipse},
      {"eyellipse_percentile", L::kInteger, &D::eyellipsePercentile, &D::byEyellipse},
      {"AnalysisMethod", L::kInteger, &D::analysisMethod},
      {"A_pillar_geometry", L::kText, &D::pillarGeometry, &D::measure},
      {"APillarGeom_collector", L::kText, &D::pillarCollector, &D::measure},
      {"LimitMethod", L::kInteger, &D::limitMethod, &D::criteria},
      {"TargetAngle", L::kNumber, &D::targetAngle, &D::criteria},
      {"LimitPoint_input", L::kText, &D::limitPointInput, &D::limitPoint},
      {"LimitGeometry", L::kText, &D::limitGeometryList, &D::limitGeometry},
      {"LimitGeometry_collector", L::kText, &D::limitCollector, &D::limitGeometry},
      {"AdditionalGeometry", L::kText, &D::additionalGeometry, &D::additional},
      {"AdditionalGeometry_collector", L::kText, &D::additionalCollector, &D::additional},
      {"a_pillar_side_input", L::kInteger, &D::pillarSide},
      {"head_angle_limit", L::kNumber, &D::headAngle},
      {"eye_angle_limit", L::kNumber, &D::eyeAngle},
      {"inTree?", L::kFlagUpper, &D::inTree},
      {"Required_Source_Type", L::kInteger, &D::requiredSourceType},
      {"Required_Data", L::kText, &D::requiredDataList, &D::requiredData},
      {"Required_Project_Name", L::kString, &D::requiredProjectName, &D::requiredProject},
      {"Required_Property_Names", L::kText, &D::requiredPropertyNames, &D::requiredNames},
      {"Required_PQ_Ids", L::kText, &D::requiredIdList, &D::requiredIds},
  };
  // Shared by ZR_APOWIZ_write_rule on every write.
  return rows;
}

void ZR_APOWIZ_rule_parameters(ZR_APOWIZ_report_step* step, ZR_APOWIZ_rule_data* d) {
  ZR_APOWIZ_app* app = definitionAppOf(step);
  const int standard = app->askStandardStep()->askStandard();
  ZR_APOWIZ_eye_step* eye = app->askEyeStep();
  const int eyeMethod = eye->askEyeMethod();
  ZR_APOWIZ_obstruction_step* obstruction = app->askObstructionStep();
  ZR_APOWIZ_obstr_eec_step* eec = app->askEecStep();
  const int analysis = obstruction->askObstructionMethod();
  const int limit = obstruction->askLimitMethod();
  // The same test as in ZR_APOWIZ_rule_decide, needed here because the collector housekeeping runs
  // before d's methods are set.
  const bool additional = !saeStandard(standard) && analysis == ZR_APOWIZ_MEASURE;

  // `count` and `tags` are reused for the three asks; each copyOf takes and frees its array.
  int count = 0;
  tag_t* tags = nullptr;
  obstruction->askAPillarGeom(&count, &tags);
  Geometry pillar = copyOf(count, tags, obstruction->askAPillarGeomCollector());
  obstruction->askLimitationGeom(&count, &tags);
  Geometry limitation = copyOf(count, tags, obstruction->askLimitationGeomCollector());
  eec->askAdditionalGeom(&count, &tags);
  Geometry extra = copyOf(count, tags, eec->askAdditionalGeomCollector());

  // Collectors of lists that are not written go at the next update.
  std::vector<tag_t> entities;
  // A measured analysis writes the pillar list and drops the limitation's collector; a criteria
  // check drops the pillar's and writes the limitation only when limited by geometry.
  if (analysis == ZR_APOWIZ_MEASURE) {
    takeList(&pillar, &entities, [&] { obstruction->setAPillarGeomCollector(NULL_TAG); });
    logForDeletion(limitation.collector);
  } else {
    logForDeletion(pillar.collector);
    if (limit == ZR_APOWIZ_LIMIT_GEOMETRY)
      takeList(&limitation, &entities, [&] { obstruction->setLimitationGeomCollector(NULL_TAG); });
    else
      logForDeletion(limitation.collector);
  }
  // The additional list is written only for a measured analysis outside SAE; otherwise its
  // collector goes.
  if (additional) {
    takeList(&extra, &entities, [&] { eec->setAdditionalGeomCollector(NULL_TAG); });
    logForDeletion(limitation.collector);
  } else {
    logForDeletion(extra.collector);
  }
  // The table is built only when a written list has objects, from the objects of all of them at
  // once.
  DefinitionTableHold table;
  if (!entities.empty())
    if (int rc = DIEDES_UTILS_create_extraction_table(app->askFrec(), static_cast<int>(entities.size()),
                                                      entities.data(), &table.table))
      ERROR_raise(rc);

  d->standard = standard;
  d->eyeMethod = eyeMethod;
  d->analysisMethod = analysis;
  d->limitMethod = limit;
  // Deciding here lets the branches below test pivot, measure, limitPoint and limitGeometry.
  ZR_APOWIZ_rule_decide(d);
  if (d->pivot) {
    const tag_t pivot = eye->askEyePointTag();
    double point[3];
    eye->askEyePoint(point);
    d->pivotPoint =
        pivot != NULL_TAG ? tessun::ruleReference(pivot) : tessun::rulePoint(point, tessun::Spelling::kLower);
  } else {
    char *feature = nullptr, *instance = nullptr;
    ZR_APOWIZ_eyellipse_step* ellipse = app->askEyellipseStep();
    ellipse->askEyellipse(&feature, &instance);
    tessun::HostString heldFeature(feature), heldInstance(instance);
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    ellipse->askEyePercentile(&percentile);
    // A missing instance name gives "root::".
    d->eyellipse = std::string("root:") + (instance ? instance : "") + ":";
    d->eyellipsePercentile = static_cast<int>(percentile);
  }
  if (d->measure) {
    d->pillarGeometry = objectList(pillar, table.table);
    d->pillarCollector = collectorList(pillar);
  } else {
    d->targetAngle = obstruction->askObstructionAngle();
    if (d->limitPoint) {
      const tag_t point = obstruction->askLimitPointTag();
      double xyz[3];
      obstruction->askLimitPoint(xyz);
      d->limitPointInput =
          point != NULL_TAG ? tessun::ruleReference(point) : tessun::rulePoint(xyz, tessun::Spelling::kLower);
    } else if (d->limitGeometry) {
      d->limitGeometryList = objectList(limitation, table.table);
      d->limitCollector = collectorList(limitation);
    }
  }
  if (d->additional) {
    d->additionalGeometry = objectList(extra, table.table);
    d->additionalCollector = collectorList(extra);
  }
  d->pillarSide = step->askAPillarSide();
  d->headAngle = step->askHeadAngle();
  d->eyeAngle = step->askEyeAngle();
  // Always written false.
  d->inTree = false;
  // Runs last: it reads the requirement settings and decides the flags again with the source type.
  requirementParameters(standard, d);
}

int ZR_APOWIZ_write_rule(ZR_APOWIZ_report_step* step) {
  ZR_APOWIZ_app* app = definitionAppOf(step);
  char name[ZR_APOWIZ_TEXT_SIZE];
  app->askRuleName(name);
  int mark = 0;
  // A failure to set the mark is an internal error raised before anything is written.
  if (UNDO_KZ_set_mark(1, kMark, &mark) != 0) ERROR_internal(kDefinitionSource, __LINE__, "Can't set undo mark");
  try {
    ZR_APOWIZ_rule_data d;
    ZR_APOWIZ_rule_parameters(step, &d);
    tessun::ParameterList parameters;
    tessun::writeRows(ZR_APOWIZ_rule_rows(), d, &parameters);
    const std::string path = rulePath(name);
    // A rewrite drops the rules the new parameters replace; others added to
    // the instance since stay.
    if (ZR_RL_ask_rule_exist(path.c_str())) {
      for (const std::string& parameter : parameters.names())
        if (int rc = KBL_delete_instance_rule(path.c_str(), parameter.c_str())) ERROR_raise(rc);
      if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    }
    if (int rc = parameters.createChildRule(CONTEXT_ask_work_part(), "root:", name, ZR_APOWIZ_RULE_CLASS))
      ERROR_raise(rc);
    // The update evaluates the new instance so its "rcode" can be read.
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    DISP_refresh();
    const int rcode = readRcode(name);
    // A nonzero rcode rolls the part back to the mark and is passed on to the caller.
    if (rcode != 0) undoTo(mark);
    return rcode;
  } catch (const Corvane::Error::Exception& failure) {
    // The code reported for the failure is what ReportedFailure carries if the undo below fails.
    const int code = tessun::reportRunFailure(failure, kDefinitionSource, __LINE__);
    try {
      // Only a new instance's collectors are logged; an edit keeps the collectors its existing
      // instance refers to.
      if (!app->isEdit()) {
        ZR_APOWIZ_obstruction_step* obstruction = app->askObstructionStep();
        logForDeletion(obstruction->askAPillarGeomCollector());
        logForDeletion(obstruction->askLimitationGeomCollector());
        logForDeletion(app->askEecStep()->askAdditionalGeomCollector());
      }
    } catch (const Corvane::Error::Exception&) {
      // The collectors of a failed new instance stay: the undo below
      // restores the part as it was before the writing.
    }
    // A writing the host cannot undo leaves the run, whose own mark then
    // restores the part.
    if (UNDO_KZ_undo_to_mark(mark, kMark) != 0) throw tessun::ReportedFailure(code);
    return kWriteFailed;
  }
}

// The checks run eye, eyellipse, obstruction; the first that fails moves the wizard to its step
// and returns -101, and 0 means all passed.
int ZR_APOWIZ_check_inputs(ZR_APOWIZ_report_step* step) {
  ZR_APOWIZ_app* app = definitionAppOf(step);
  const int standard = app->askStandardStep()->askStandard();
  if (!app->askEyeStep()->CheckInput()) {
    // The tree has three eye steps; the standard picks which one the wizard returns to.
    app->setCurrentStepAt(ZR_APOWIZ_EYE_GROUP, ZR_APOWIZ_eye_step_of_standard(standard));
    return -101;
  }
  // The eye from an eyellipse needs one the wizard can use (an edit may
  // reach the report with its eyellipse gone); a pivot point's road does
  // not lead through the eyellipse step.
  if (app->leadsThrough(app->askEyellipseStep()) && !app->askEyellipseStep()->checkChoiceReady()) {
    app->setCurrentStepAt(ZR_APOWIZ_EYE_GROUP, ZR_APOWIZ_EYELLIPSE_STEP);
    return -101;
  }
  if (!app->askObstructionStep()->CheckInput()) {
    app->setCurrentStepAt(ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_OBSTRUCTION_STEP);
    return -101;
  }
  return 0;
}
