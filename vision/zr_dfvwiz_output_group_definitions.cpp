// The direct field of view wizard's output group: its apply writes the one
// %kz_zr_dfv rule instance from the application's values inside a mark of
// its own (named once per run, rewritten on later applies), with the
// requirement settings of the customer defaults; and the check report's
// rows filled from the instance's validation checkers.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/zr_inner_mark.h"
#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/undo.h"
#include "host/validation.h"
#include "vision/zr_dfvwiz_app.h"
#include "vision/zr_dfvwiz_rule.h"

namespace {

using Corvane::ZR_DFVWIZ_app;
using Corvane::ZR_WIZ_design_step;

// The source name, passed with __LINE__ to the marks for their error reports.
constexpr const char* kSource = "zr_dfvwiz_output_group_definitions";
// The rule class of the instance written under root:.
constexpr const char* kRuleClass = "%kz_zr_dfv";
constexpr const char* kWriterMark = "Create Field of View";
// Raised by ZR_DFVWIZ_rule_parameters when a group of drivers has no eyellipse instance.
constexpr int kNoEyellipse = 3770001;
// Raised by ZR_DFVWIZ_rule_parameters when an aperture limit has no stored objects.
constexpr int kNoAperture = 3771101;

// The apply's mark "Create Field of View" is deleted when it ends; its
// changes stay inside the run's mark.
const tessun::FinishPolicy kApply = {kSource, "Create Field of View", "ZR_DFV", false, false, true};

// Queues a collector for deletion at the next update. NULL_TAG is ignored, so callers can pass
// whatever the application holds, and a failure is raised.
void dfvLogForDeletion(tag_t collector) {
  if (collector == NULL_TAG) return;
  if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
}

void showNotReady(const char* first, const char* second) {
  const char* lines[] = {first, second};
  mtErrorDialog("Input Data not Ready", lines, 2);
}

// Frees the extraction table whenever the scope it was made in is left.
struct TableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~TableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// Runs before a rewrite and deletes only if the instance exists and its CreateChecker? parameter
// is found and true. It then tries four child names and skips those that are absent; for instance
// dfv1 it looks for root:dfv1_checker_0: through root:dfv1_checker_3:.
void deleteOldCheckers(const std::string& name) {
  const std::string path = "root:" + name + ":";
  if (!ZR_RL_ask_rule_exist(path.c_str())) return;
  bool checkers = false;
  if (!tessun::ruleParameterFound(ZR_RL_ask_boolean((path + "CreateChecker?:").c_str(), &checkers)) || !checkers)
    return;
  for (int i = 0; i < 4; ++i) {
    const std::string checker = name + "_checker_" + std::to_string(i);
    const std::string checkerPath = "root:" + checker + ":";
    if (!ZR_RL_ask_rule_exist(checkerPath.c_str())) continue;
    if (int rc = KBL_kz_delete_rule(checkerPath.c_str(), "root:", checker.c_str(), KBL_ask_dynamic_rules(), false))
      ERROR_raise(rc);
  }
}

}  // namespace

// Checks only the inputs the chosen types need: an eyellipse for a group of drivers, and a
// non-empty object list under the current filter for an aperture limit. Each missing input shows
// its own message and returns false at once.
bool ZR_DFVWIZ_check_input_ready(ZR_DFVWIZ_app* app) {
  int eyeType = 0, limitType = 0;
  app->askEyeTypeOption(&eyeType);
  app->askLimitTypeOption(&limitType);
  if (eyeType == 0) {
    char *feature = nullptr, *instance = nullptr;
    ZR_DFVWIZ_eyellipse_step(app)->askEyellipse(&feature, &instance);
    tessun::HostString heldFeature(feature), heldInstance(instance);
    if (!instance || !*instance) {
      showNotReady("Eyellipse not defined.", "Go to eyellispe selection step to define one.");
      return false;
    }
    // One that is gone or that the wizard can no longer use is named.
    if (!ZR_DFVWIZ_eyellipse_step(app)->checkChoiceReady()) return false;
  }
  if (limitType == 0) {
    int filter = 0, count = 0;
    app->askGeoFilter(&filter);
    // Only the count is asked for, with a null tag array.
    if (filter == 1) app->askFaceContainer(&count, nullptr);
    else app->askBoundaryContainer(&count, nullptr);
    if (count <= 0) {
      showNotReady("Boudary Curves not defined.", "Go to boudary curves selection step to define them.");
      return false;
    }
  }
  return true;
}

// Every field is reset first. The source type is read from one of two keys, with a failure raised,
// and then the project name and, for left, right, up and down, a property name, an id and a
// criterion. All texts are cut to the application's text size.
void ZR_DFVWIZ_read_requirement_settings(ZR_DFVWIZ_requirement_settings_s* s) {
  *s = ZR_DFVWIZ_requirement_settings_s();
  if (int rc = ZR_read_def_validation_req_source_type("ZR_REQUIREMENT_SETTING_DFV_TYPE_WIN",
                                                      "ZR_REQUIREMENT_SETTING_DFV_TYPE_UNX", &s->source_type))
    ERROR_raise(rc);
  auto text = [](const char* key, char* out) {
    std::snprintf(out, Corvane::ZR_DFVWIZ_TEXT_SIZE, "%s", tessun::preferenceText(key).c_str());
  };
  text("ZR_DFV_PROJ_NAME", s->project_name);
  static const char* const kProperties[] = {"ZR_DFV_DRIVER_ANGLE_PROPERTY_NAME", "ZR_DFV_PASSENGER_ANGLE_PROPERTY_NAME",
                                            "ZR_DFV_UP_ANGLE_PROPERTY_NAME", "ZR_DFV_DOWN_ANGLE_PROPERTY_NAME"};
  static const char* const kIds[] = {"ZR_DFV_DRIVER_ANGLE_ID_REV", "ZR_DFV_PASSENGER_ANGLE_ID_REV",
                                     "ZR_DFV_UP_ANGLE_ID_REV", "ZR_DFV_DOWN_ANGLE_ID_REV"};
  static const char* const kCriteria[] = {"ZR_DFV_REQUIREMENT_ANG_LEFT", "ZR_DFV_REQUIREMENT_ANG_RIGHT",
                                          "ZR_DFV_REQUIREMENT_ANG_UP", "ZR_DFV_REQUIREMENT_ANG_DOWN"};
  for (int i = 0; i < 4; ++i) {
    text(kProperties[i], s->property_names[i]);
    text(kIds[i], s->ids[i]);
    // A criterion is the rule's required angle; no step takes it from a user.
    s->criteria[i] = tessun::preferenceReal(kCriteria[i], 0.0, tessun::Takes::anything());
  }
}

// The source type is always added, then only what that type uses: for 0 the four criteria as a
// brace list formatted with %f, for 1 to 3 the project and property names, and for 5 the ids. Any
// other type adds nothing more.
void ZR_DFVWIZ_requirement_parameters(const ZR_DFVWIZ_requirement_settings_s& s,
                                      std::vector<std::pair<std::string, std::string>>* out) {
  out->emplace_back("Required_Source_Type", std::to_string(s.source_type));
  switch (s.source_type) {
    case 0: {
      std::string data = "{";
      for (int i = 0; i < 4; ++i) data += (i ? ", " : "") + tessun::ruleNumber("%f", s.criteria[i]);
      out->emplace_back("Required_Data", data + "}");
      break;
    }
    case 1:
    case 2:
    case 3:
      out->emplace_back("Required_Project_Name", tessun::ruleStringLiteral(s.project_name));
      out->emplace_back("Required_Property_Names", tessun::ruleStringList(s.property_names, 4, ", "));
      break;
    case 5:
      out->emplace_back("Required_PQ_Ids", tessun::ruleStringList(s.ids, 4, ", "));
      break;
    default:
      break;
  }
}

// Gathers the application's values into a rule data record and appends the requirement parameters.
// The record's flags decide which rows are written: eye points or eyellipse by driver type, an
// angle or a geometry limit by limit type, and for geometry, edges or windshield by filter.
void ZR_DFVWIZ_rule_parameters(ZR_DFVWIZ_app* app, std::vector<std::pair<std::string, std::string>>* out) {
  int eyeType = 0, limitType = 0, extension = 0, check = 0, filter = 0;
  double length = 0.0;
  app->askEyeTypeOption(&eyeType);
  app->askLimitTypeOption(&limitType);
  app->askExtensionOptions(&extension, &length);
  app->askCheckOption(&check);
  app->askGeoFilter(&filter);
  int on[2], layer[2], colour[2];
  for (int row = 0; row < 2; ++row) app->askDisplayOptions(row, &on[row], &layer[row], &colour[row]);

  ZR_DFVWIZ_rule_data d;
  d.eyeType = eyeType;
  d.limitType = limitType;
  d.eyePoints = eyeType != 0;
  d.eyellipseBased = !d.eyePoints;
  d.angleLimit = limitType != 0;
  d.geometryLimit = !d.angleLimit;
  d.edges = d.geometryLimit && filter == 0;
  d.windshield = d.geometryLimit && filter != 0;
  if (d.eyePoints) {
    tag_t ids[2] = {NULL_TAG, NULL_TAG};
    app->askLeftPointID(&ids[0]);
    app->askRightPointID(&ids[1]);
    std::string* points[2] = {&d.leftEye, &d.rightEye};
    std::string* pointIds[2] = {&d.leftEyeId, &d.rightEyeId};
    for (int side = 0; side < 2; ++side) {
      double xyz[3];
      app->askEyePoints(side, xyz);
      char text[200];
      // Point (1, 2, 3), for example, becomes point(1.000000, 2.000000, 3.000000); a side without
      // a point object has its id written as 0.
      std::snprintf(text, sizeof text, "point(%f, %f, %f)", xyz[0], xyz[1], xyz[2]);
      *points[side] = text;
      *pointIds[side] = ids[side] != NULL_TAG ? tessun::ruleReference(ids[side]) : "0";
    }
  } else {
    char *feature = nullptr, *instance = nullptr;
    ZR_DFVWIZ_eyellipse_step(app)->askEyellipse(&feature, &instance);
    tessun::HostString heldFeature(feature), heldInstance(instance);
    // A group of drivers without an eyellipse instance stops the write with kNoEyellipse.
    if (!instance || !*instance) ERROR_raise(kNoEyellipse);
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    ZR_DFVWIZ_eyellipse_step(app)->askEyePercentile(&percentile);
    // The eyellipse is referenced by its root path, so instance E1 gives root:E1:.
    d.eyellipse = std::string("root:") + instance + ":";
    d.percentile = static_cast<int>(percentile);
  }

  tag_t boundaryCollector = NULL_TAG, faceCollector = NULL_TAG;
  app->askBoundaryCollector(&boundaryCollector);
  app->askFaceCollector(&faceCollector);
  // An angle limit uses no aperture, so both collectors are queued for deletion.
  if (d.angleLimit) {
    dfvLogForDeletion(boundaryCollector);
    dfvLogForDeletion(faceCollector);
    double eye[4] = {0.0, 0.0, 0.0, 0.0}, head[2] = {0.0, 0.0};
    app->askAngLimitValue(&d.eyeOption, eye, &d.headOption, head);
    d.customEye = d.eyeOption == 2;
    d.customHead = d.headOption == 2;
    for (int i = 0; i < 4; ++i) d.eyeAngles[i] = tessun::ruleNumber("%.1f", eye[i]);
    for (int i = 0; i < 2; ++i) d.headAngles[i] = tessun::ruleNumber("%.1f", head[i]);
  } else {
    int count = 0;
    tag_t* tags = nullptr;
    // The current filter's collector may be kept; the other filter's collector is always queued
    // for deletion.
    tag_t kept = filter == 1 ? faceCollector : boundaryCollector;
    dfvLogForDeletion(filter == 1 ? boundaryCollector : faceCollector);
    if (filter == 1) app->askFaceContainer(&count, &tags);
    else app->askBoundaryContainer(&count, &tags);
    tessun::HostArray<tag_t> held(tags);
    if (count <= 0 || !tags) ERROR_raise(kNoAperture);
    // When the work part check on the objects fails, the kept collector is also deleted and the
    // aperture is written from the objects themselves.
    if (kept != NULL_TAG && !ZRINT_objs_is_in_work_part(count, tags, true)) {
      dfvLogForDeletion(kept);
      kept = NULL_TAG;
    }
    d.edge = filter == 0;
    // With a kept collector the object list stays {} and only the collector is written; without
    // one the list holds the objects and the collector is {}.
    d.aperture = "{}";
    if (kept == NULL_TAG) {
      TableHold table;
      // The objects are mapped through an extraction table built on the application's record
      // before they are referenced, and TableHold frees the table even if a later call raises.
      if (int rc = DIEDES_UTILS_create_extraction_table(app->askFrec(), count, tags, &table.table)) ERROR_raise(rc);
      std::vector<tag_t> mapped(static_cast<std::size_t>(count));
      if (int rc = ZR_map_from_extraction_table(table.table, count, tags, mapped.data())) ERROR_raise(rc);
      // Occurrences of the work part's own curves are written as those curves.
      ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
      std::vector<std::string> references;
      for (tag_t t : mapped) references.push_back(tessun::ruleReference(t));
      d.aperture = tessun::ruleList(references);
    }
    d.apertureCollector = kept != NULL_TAG ? "{" + tessun::ruleReference(kept) + "}" : "{}";
    d.noExtension = extension == 0;
  }
  // The length is written for either limit type, since its row has no condition.
  d.extensionLength = length;
  // Display row 1 holds the vision body settings and row 0 the boundary settings.
  d.visionBody = on[1] > 0;
  // Checkers are made only for an aperture limit with the check option on; deleteOldCheckers reads
  // this same parameter back.
  d.createChecker = limitType == 0 && check != 0;
  d.bodyLayer = layer[1];
  d.bodyColour = colour[1];
  d.visionBoundary = on[0] > 0;
  d.boundaryLayer = layer[0];
  d.boundaryColour = colour[0];

  // Each row turns the record into name and value text, and rows whose condition flag is false are
  // skipped.
  tessun::ParameterList list;
  tessun::writeRows(ZR_DFVWIZ_rule_rows(), d, &list);
  for (int i = 0; i < list.count(); ++i) out->emplace_back(list.names()[i], list.values()[i]);
  ZR_DFVWIZ_requirement_settings_s settings;
  ZR_DFVWIZ_read_requirement_settings(&settings);
  ZR_DFVWIZ_requirement_parameters(settings, out);
}

// The parameters are gathered inside the mark, so a failure while reading the application is
// undone along with the write.
void ZR_DFVWIZ_create_rule(ZR_DFVWIZ_app* app, const char* name, bool create) {
  // The writer's own mark: a failure inside it is reported, undone to the
  // mark and raised on as already reported; the mark goes at the end.
  tessun::InnerMark mark(kWriterMark, create, tessun::MarkSetFailure::kInternal, kSource, __LINE__);
  mark.write(
      kSource, __LINE__,
      [&] {
        std::vector<std::pair<std::string, std::string>> parameters;
        ZR_DFVWIZ_rule_parameters(app, &parameters);
        tessun::ParameterList list;
        for (const auto& [parameter, value] : parameters) list.add(parameter, value);
        // The instance is created as a child of root: in the work part, and a nonzero return is
        // raised inside the mark.
        if (int rc = list.createChildRule(CONTEXT_ask_work_part(), "root:", name, kRuleClass)) ERROR_raise(rc);
      },
      false);
}

namespace Corvane {

// Writes the instance: a new automatic name the first time in a create run,
// the same instance on every later apply and in an edit. A failed write is
// reported and undone, and keeps the output step open.
void ZR_DFVWIZ_output_group::apply() {
  auto* app = static_cast<ZR_DFVWIZ_app*>(askApp());
  // Step 0 is the output step, whose result onNext and onFinish read.
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  // The check shows its own message; a false result keeps navigation on the step.
  if (!ZR_DFVWIZ_check_input_ready(app)) {
    step->setResult(false);
    return;
  }
  char* held = nullptr;
  app->askRuleName(&held);
  const std::string ruleName = held ? held : "";
  SM_free(held);
  // An empty stored name means nothing has been written in this run yet; otherwise the same
  // instance is rewritten after its old checkers are deleted.
  const bool rewrite = !ruleName.empty();
  auto write = [&](tessun::FinishWrite& run) {
    if (rewrite) deleteOldCheckers(run.instance());
    ZR_DFVWIZ_create_rule(app, run.instance().c_str(), !app->isEdit());
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    // The first write stores the instance name from runFinish, so every later apply is a rewrite.
    if (!rewrite) app->setRuleName(run.instance().c_str());
    app->setClickApply(true);
    step->setStatus(true);
    step->setResult(true);
  };
  // On a failed write the step's status and result are cleared, so the output step stays open.
  auto stay = [&](int) {
    step->setStatus(false);
    step->setResult(false);
    return true;
  };
  tessun::runFinish(app, kApply, rewrite, ruleName.c_str(), write, stay);
}

}  // namespace Corvane

// Each row names a rule parameter, its literal kind, the member or lambda giving its value and,
// optionally, the flag member that must be true for the row to be written. The table is built
// once, on the first call.
const std::vector<tessun::ParamRow<ZR_DFVWIZ_rule_data>>& ZR_DFVWIZ_rule_rows() {
  using D = ZR_DFVWIZ_rule_data;
  using L = tessun::Literal;
  using V = tessun::RuleValue;
  static const std::vector<tessun::ParamRow<D>> rows = {
      {"Group_or_Individual?", L::kInteger, &D::eyeType},
      {"Geometry_or_Angle?", L::kInteger, &D::limitType},
      {"Left_E", L::kText, &D::leftEye, &D::eyePoints},
      {"Left_E_ID", L::kText, &D::leftEyeId, &D::eyePoints},
      {"Right_E", L::kText, &D::rightEye, &D::eyePoints},
      {"Right_E_ID", L::kText, &D::rightEyeId, &D::eyePoints},
      {"Eye", L::kText, &D::eyellipse, &D::eyellipseBased},
      {"dfv_percentile", L::kInteger, &D::percentile, &D::eyellipseBased},
      {"EyeAngLimitType", L::kInteger, &D::eyeOption, &D::angleLimit},
      {"CustomEyeRotationAng_left", L::kText, [](const D& d) { return V(d.eyeAngles[0]); }, &D::customEye},
      {"CustomEyeRotationAng_Right", L::kText, [](const D& d) { return V(d.eyeAngles[1]); }, &D::customEye},
      {"CustomEyeRotationAng_Up", L::kText, [](const D& d) { return V(d.eyeAngles[2]); }, &D::customEye},
      {"CustomEyeRotationAng_Down", L::kText, [](const D& d) { return V(d.eyeAngles[3]); }, &D::customEye},
      {"HeadAngLimitType", L::kInteger, &D::headOption, &D::angleLimit},
      {"CustomHeadRotationAng_left", L::kText, [](const D& d) { return V(d.headAngles[0]); }, &D::customHead},
      {"CustomHeadRotationAng_Right", L::kText, [](const D& d) { return V(d.headAngles[1]); }, &D::customHead},
      {"edge?", L::kFlagTitle, &D::edge, &D::geometryLimit},
      {"openinglines", L::kText, &D::aperture, &D::edges},
      {"windshield", L::kText, &D::aperture, &D::windshield},
      {"openinglines_collector", L::kText, &D::apertureCollector, &D::edges},
      {"windshield_collector", L::kText, &D::apertureCollector, &D::windshield},
      {"NoExtension?", L::kFlagLower, &D::noExtension, &D::geometryLimit},
      {"Extension_Length", L::kNumber, &D::extensionLength},
      {"VisionBody?", L::kFlagLower, &D::visionBody},
      {"CreateChecker?", L::kFlagLower, &D::createChecker},
      {"VisionBody_Layer", L::kInteger, &D::bodyLayer},
      {"VisionBody_Color", L::kInteger, &D::bodyColour},
      {"VisionBoundary?", L::kFlagLower, &D::visionBoundary},
      {"VisionBoundary_Layer", L::kInteger, &D::boundaryLayer},
      {"VisionBoundary_Color", L::kInteger, &D::boundaryColour},
  };
  return rows;
}
