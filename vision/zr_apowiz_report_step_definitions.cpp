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

namespace {

using namespace Corvane;

constexpr const char* kDefinitionSource = "zr_apowiz_report_step_definitions";
constexpr const char* kMark = "create_apo_rule";
constexpr int kWriteFailed = 9;

using Parameters = std::vector<std::pair<std::string, std::string>>;

ZR_APOWIZ_app* definitionAppOf(ZR_APOWIZ_report_step* step) { return static_cast<ZR_APOWIZ_app*>(step->askApp()); }

bool saeStandard(int standard) { return standard == ZR_APOWIZ_SAE_CLASS_A || standard == ZR_APOWIZ_SAE_CLASS_B; }

void logForDeletion(tag_t collector) {
  if (collector == NULL_TAG) return;
  if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
}

// A geometry list of a step with its collector.
struct Geometry {
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
};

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
  const int count = static_cast<int>(g->objects.size());
  const bool inWork = ZRINT_objs_is_in_work_part(count, g->objects.data(), true);
  ZR_add_entities_to_array(count, g->objects.data(), entities);
  if (!inWork && g->collector != NULL_TAG) {
    logForDeletion(g->collector);
    g->collector = NULL_TAG;
    clear();
  }
}

struct DefinitionTableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~DefinitionTableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// The list parameter of a geometry: empty with a collector, else the
// objects mapped through the extraction table into the work part.
std::string objectList(const Geometry& g, DIEDES_extraction_table_p table) {
  if (g.collector != NULL_TAG || g.objects.empty()) return "{}";
  const int count = static_cast<int>(g.objects.size());
  std::vector<tag_t> mapped(g.objects.size(), NULL_TAG);
  if (table) {
    if (int rc = ZR_map_from_extraction_table(table, count, g.objects.data(), mapped.data())) ERROR_raise(rc);
  } else {
    mapped = g.objects;
  }
  ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
  std::string list = "{";
  for (std::size_t i = 0; i < mapped.size(); ++i) list += (i ? "," : "") + tessun::ruleReference(mapped[i]);
  return list + "}";
}

std::string collectorList(const Geometry& g) {
  return g.collector != NULL_TAG ? "{" + tessun::ruleReference(g.collector) + "}" : "{}";
}

void requirementParameters(int standard, int analysis, int limit, Parameters* out) {
  int source = 0;
  char project[ZR_APOWIZ_TEXT_SIZE] = "";
  char properties[3][ZR_APOWIZ_TEXT_SIZE] = {};
  char ids[3][ZR_APOWIZ_TEXT_SIZE] = {};
  double criteria[3] = {0.0, 0.0, 0.0};
  ZR_APOWIZ_read_requirement_settings(standard, &source, project, properties, ids, criteria);
  out->emplace_back("Required_Source_Type", std::to_string(source));
  if (analysis == ZR_APOWIZ_CRITERIA && limit == ZR_APOWIZ_LIMIT_ANGLES) return;
  const int entries = saeStandard(standard) ? 3 : 2;
  const char* propertyTexts[3] = {properties[0], properties[1], properties[2]};
  const char* idTexts[3] = {ids[0], ids[1], ids[2]};
  switch (source) {
    case 0: {
      std::string data = "{";
      for (int i = 0; i < entries; ++i) data += (i ? ", " : "") + tessun::ruleNumber("%f", criteria[i]);
      out->emplace_back("Required_Data", data + "}");
      static const char* const kSae[] = {"Obstruction Angle", "Eye Rotation Angle", "Head Turn Angle"};
      static const char* const kOthers[] = {"Obstruction Angle", "Head Turn Angle"};
      out->emplace_back("Required_Property_Names",
                        tessun::ruleStringList(entries == 3 ? kSae : kOthers, entries, ", "));
      break;
    }
    case 1:
    case 2:
    case 3:
      out->emplace_back("Required_Project_Name", tessun::ruleStringLiteral(project));
      out->emplace_back("Required_Property_Names", tessun::ruleStringList(propertyTexts, entries, ", "));
      break;
    case 5:
      out->emplace_back("Required_PQ_Ids", tessun::ruleStringList(idTexts, entries, ", "));
      break;
    default:
      break;
  }
}

std::string rulePath(const char* name) { return std::string("root:") + name + ":"; }

// The instance's "rcode"; a rule that does not say counts as a failure of
// the read.
int readRcode(const char* name) {
  int rcode = 0;
  if (int rc = ZR_RL_ask_integer((rulePath(name) + "rcode:").c_str(), &rcode)) ERROR_raise(rc);
  return rcode;
}

void undoTo(int mark) {
  if (int rc = UNDO_KZ_undo_to_mark(mark, kMark)) ERROR_raise(rc);
}

}  // namespace

void ZR_APOWIZ_rule_parameters(ZR_APOWIZ_report_step* step, Parameters* out) {
  ZR_APOWIZ_app* app = definitionAppOf(step);
  auto add = [&](const char* name, const std::string& value) { out->emplace_back(name, value); };
  const int standard = app->askStandardStep()->askStandard();
  ZR_APOWIZ_eye_step* eye = app->askEyeStep();
  const int eyeMethod = eye->askEyeMethod();
  ZR_APOWIZ_obstruction_step* obstruction = app->askObstructionStep();
  ZR_APOWIZ_obstr_eec_step* eec = app->askEecStep();
  const int analysis = obstruction->askObstructionMethod();
  const int limit = obstruction->askLimitMethod();
  const bool additional = !saeStandard(standard) && analysis == ZR_APOWIZ_MEASURE;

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
  if (additional) {
    takeList(&extra, &entities, [&] { eec->setAdditionalGeomCollector(NULL_TAG); });
    logForDeletion(limitation.collector);
  } else {
    logForDeletion(extra.collector);
  }
  DefinitionTableHold table;
  if (!entities.empty())
    if (int rc = DIEDES_UTILS_create_extraction_table(app->askFrec(), static_cast<int>(entities.size()),
                                                      entities.data(), &table.table))
      ERROR_raise(rc);

  add("standard", std::to_string(standard));
  add("EyeMethod", std::to_string(eyeMethod));
  if (eyeMethod == ZR_APOWIZ_EYE_PIVOT) {
    const tag_t pivot = eye->askEyePointTag();
    double point[3];
    eye->askEyePoint(point);
    add("Existing_P_point_input",
        pivot != NULL_TAG ? tessun::ruleReference(pivot) : tessun::rulePoint(point, tessun::Spelling::kLower));
  } else {
    char *feature = nullptr, *instance = nullptr;
    ZR_APOWIZ_eyellipse_step* ellipse = app->askEyellipseStep();
    ellipse->askEyellipse(&feature, &instance);
    tessun::HostString heldFeature(feature), heldInstance(instance);
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    ellipse->askEyePercentile(&percentile);
    add("eyellipse", std::string("root:") + (instance ? instance : "") + ":");
    add("eyellipse_percentile", std::to_string(static_cast<int>(percentile)));
  }
  add("AnalysisMethod", std::to_string(analysis));
  if (analysis == ZR_APOWIZ_MEASURE) {
    add("A_pillar_geometry", objectList(pillar, table.table));
    add("APillarGeom_collector", collectorList(pillar));
  } else {
    add("LimitMethod", std::to_string(limit));
    add("TargetAngle", tessun::ruleNumber("%f", obstruction->askObstructionAngle()));
    if (limit == ZR_APOWIZ_LIMIT_POINT) {
      const tag_t point = obstruction->askLimitPointTag();
      double xyz[3];
      obstruction->askLimitPoint(xyz);
      add("LimitPoint_input",
          point != NULL_TAG ? tessun::ruleReference(point) : tessun::rulePoint(xyz, tessun::Spelling::kLower));
    } else if (limit == ZR_APOWIZ_LIMIT_GEOMETRY) {
      add("LimitGeometry", objectList(limitation, table.table));
      add("LimitGeometry_collector", collectorList(limitation));
    }
  }
  if (additional) {
    add("AdditionalGeometry", objectList(extra, table.table));
    add("AdditionalGeometry_collector", collectorList(extra));
  }
  add("a_pillar_side_input", std::to_string(step->askAPillarSide()));
  add("head_angle_limit", tessun::ruleNumber("%f", step->askHeadAngle()));
  add("eye_angle_limit", tessun::ruleNumber("%f", step->askEyeAngle()));
  add("inTree?", "FALSE");
  requirementParameters(standard, analysis, limit, out);
}

int ZR_APOWIZ_write_rule(ZR_APOWIZ_report_step* step) {
  ZR_APOWIZ_app* app = definitionAppOf(step);
  char name[ZR_APOWIZ_TEXT_SIZE];
  app->askRuleName(name);
  int mark = 0;
  if (UNDO_KZ_set_mark(1, kMark, &mark) != 0) ERROR_internal(kDefinitionSource, __LINE__, "Can't set undo mark");
  try {
    Parameters parameters;
    ZR_APOWIZ_rule_parameters(step, &parameters);
    std::vector<const char*> names, values;
    for (const auto& p : parameters) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    const std::string path = rulePath(name);
    // A rewrite drops the rules the new parameters replace; others added to
    // the instance since stay.
    if (ZR_RL_ask_rule_exist(path.c_str())) {
      for (const char* parameter : names)
        if (int rc = KBL_delete_instance_rule(path.c_str(), parameter)) ERROR_raise(rc);
      if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    }
    if (int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", name, ZR_APOWIZ_RULE_CLASS,
                                         static_cast<int>(names.size()), names.data(), values.data()))
      ERROR_raise(rc);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    DISP_refresh();
    const int rcode = readRcode(name);
    if (rcode != 0) undoTo(mark);
    return rcode;
  } catch (const Corvane::Error::Exception& failure) {
    const int code = tessun::reportRunFailure(failure, kDefinitionSource, __LINE__);
    try {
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

int ZR_APOWIZ_check_inputs(ZR_APOWIZ_report_step* step) {
  ZR_APOWIZ_app* app = definitionAppOf(step);
  const int standard = app->askStandardStep()->askStandard();
  if (!app->askEyeStep()->CheckInput()) {
    app->setCurrentStepAt(ZR_APOWIZ_EYE_GROUP, ZR_APOWIZ_eye_step_of_standard(standard));
    return -101;
  }
  if (!app->askObstructionStep()->CheckInput()) {
    app->setCurrentStepAt(ZR_APOWIZ_OBSTRUCTION_GROUP, ZR_APOWIZ_OBSTRUCTION_STEP);
    return -101;
  }
  return 0;
}
