// The direct field of view wizard's output group: its apply writes the one
// %kz_zr_dfv rule instance from the application's values inside a mark of
// its own (named once per run, rewritten on later applies), with the
// requirement settings of the customer defaults; and the check report's
// rows filled from the instance's validation checkers.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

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

namespace {

using Corvane::ZR_DFVWIZ_app;
using Corvane::ZR_WIZ_design_step;

constexpr const char* kSource = "zr_dfvwiz_output_group_definitions";
constexpr const char* kRuleClass = "%kz_zr_dfv";
constexpr const char* kWriterMark = "Create Field of View";
constexpr int kNoEyellipse = 3770001;
constexpr int kNoAperture = 3771101;

// The apply's mark "Create Field of View" is deleted when it ends; its
// changes stay inside the run's mark.
const tessun::FinishPolicy kApply = {kSource, "Create Field of View", "ZR_DFV", false, false, true};

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string flag(bool on) { return on ? "true" : "false"; }

std::string dfvReferenceText(tag_t object) {
  char* text = nullptr;
  if (int rc = ZR_reference_object(object, &text)) ERROR_raise(rc);
  tessun::HostString held(text);
  return text ? text : "";
}

void dfvLogForDeletion(tag_t collector) {
  if (collector == NULL_TAG) return;
  if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
}

std::string quotedList(const char (*texts)[Corvane::ZR_DFVWIZ_TEXT_SIZE]) {
  std::string list = "{";
  for (int i = 0; i < 4; ++i) list += (i ? ", " : "") + tessun::ruleStringLiteral(texts[i]);
  return list + "}";
}

void showNotReady(const char* first, const char* second) {
  const char* lines[] = {first, second};
  mtErrorDialog("Input Data not Ready", lines, 2);
}

struct TableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~TableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// The writer's own mark: a failure inside it is reported, undone to the
// mark and raised on as already reported; the mark goes at the end.
struct WriterMark {
  int mark = 0;
  explicit WriterMark(bool create) {
    if (int rc = UNDO_KZ_set_mark(1, kWriterMark, &mark))
      ERROR_internal(kSource, __LINE__, "Error from UNDO_KZ_set_mark: %d.", rc);
    if (create) {
      int previous = 0;
      if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previous)) ERROR_raise(rc);
    }
  }
  // A mark the host cannot delete stays behind in the undo list; the model
  // is as the write left it, and a destructor must not throw.
  ~WriterMark() {
    try {
      if (UNDO_KZ_ask_mark_exist(mark)) (void)UNDO_KZ_delete_mark(mark, kWriterMark);
    } catch (const std::exception&) {
    }
  }
};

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
  }
  if (limitType == 0) {
    int filter = 0, count = 0;
    app->askGeoFilter(&filter);
    if (filter == 1) app->askFaceContainer(&count, nullptr);
    else app->askBoundaryContainer(&count, nullptr);
    if (count <= 0) {
      showNotReady("Boudary Curves not defined.", "Go to boudary curves selection step to define them.");
      return false;
    }
  }
  return true;
}

void ZR_DFVWIZ_read_requirement_settings(ZR_DFVWIZ_requirement_settings_s* s) {
  *s = ZR_DFVWIZ_requirement_settings_s();
  if (int rc = ZR_read_def_validation_req_source_type("ZR_REQUIREMENT_SETTING_DFV_TYPE_WIN",
                                                      "ZR_REQUIREMENT_SETTING_DFV_TYPE_UNX", &s->source_type))
    ERROR_raise(rc);
  auto text = [](const char* key, char* out) {
    tessun::HostString value(PMAN_ask_string(key));
    std::snprintf(out, Corvane::ZR_DFVWIZ_TEXT_SIZE, "%s", value ? value.get() : "");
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
    s->criteria[i] = PMAN_ask_real(kCriteria[i]);
  }
}

void ZR_DFVWIZ_requirement_parameters(const ZR_DFVWIZ_requirement_settings_s& s,
                                      std::vector<std::pair<std::string, std::string>>* out) {
  out->emplace_back("Required_Source_Type", std::to_string(s.source_type));
  switch (s.source_type) {
    case 0: {
      std::string data = "{";
      for (int i = 0; i < 4; ++i) data += (i ? ", " : "") + format("%f", s.criteria[i]);
      out->emplace_back("Required_Data", data + "}");
      break;
    }
    case 1:
    case 2:
    case 3:
      out->emplace_back("Required_Project_Name", tessun::ruleStringLiteral(s.project_name));
      out->emplace_back("Required_Property_Names", quotedList(s.property_names));
      break;
    case 5:
      out->emplace_back("Required_PQ_Ids", quotedList(s.ids));
      break;
    default:
      break;
  }
}

void ZR_DFVWIZ_rule_parameters(ZR_DFVWIZ_app* app, std::vector<std::pair<std::string, std::string>>* out) {
  auto add = [&](const char* name, const std::string& value) { out->emplace_back(name, value); };
  int eyeType = 0, limitType = 0, extension = 0, check = 0, filter = 0;
  double length = 0.0;
  app->askEyeTypeOption(&eyeType);
  app->askLimitTypeOption(&limitType);
  app->askExtensionOptions(&extension, &length);
  app->askCheckOption(&check);
  app->askGeoFilter(&filter);
  int on[2], layer[2], colour[2];
  for (int row = 0; row < 2; ++row) app->askDisplayOptions(row, &on[row], &layer[row], &colour[row]);
  const bool checkers = limitType == 0 && check != 0;

  add("Group_or_Individual?", std::to_string(eyeType));
  add("Geometry_or_Angle?", std::to_string(limitType));
  if (eyeType != 0) {
    static const char* const kPoints[] = {"Left_E", "Right_E"};
    static const char* const kIds[] = {"Left_E_ID", "Right_E_ID"};
    tag_t ids[2] = {NULL_TAG, NULL_TAG};
    app->askLeftPointID(&ids[0]);
    app->askRightPointID(&ids[1]);
    for (int side = 0; side < 2; ++side) {
      double xyz[3];
      app->askEyePoints(side, xyz);
      char text[200];
      std::snprintf(text, sizeof text, "point(%f, %f, %f)", xyz[0], xyz[1], xyz[2]);
      add(kPoints[side], text);
      add(kIds[side], ids[side] != NULL_TAG ? dfvReferenceText(ids[side]) : "0");
    }
  } else {
    char *feature = nullptr, *instance = nullptr;
    ZR_DFVWIZ_eyellipse_step(app)->askEyellipse(&feature, &instance);
    tessun::HostString heldFeature(feature), heldInstance(instance);
    if (!instance || !*instance) ERROR_raise(kNoEyellipse);
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    ZR_DFVWIZ_eyellipse_step(app)->askEyePercentile(&percentile);
    add("Eye", std::string("root:") + instance + ":");
    add("dfv_percentile", std::to_string(static_cast<int>(percentile)));
  }

  tag_t boundaryCollector = NULL_TAG, faceCollector = NULL_TAG;
  app->askBoundaryCollector(&boundaryCollector);
  app->askFaceCollector(&faceCollector);
  if (limitType != 0) {
    dfvLogForDeletion(boundaryCollector);
    dfvLogForDeletion(faceCollector);
    int eyeOption = 0, headOption = 0;
    double eye[4], head[2];
    app->askAngLimitValue(&eyeOption, eye, &headOption, head);
    add("EyeAngLimitType", std::to_string(eyeOption));
    if (eyeOption == 2) {
      static const char* const kNames[] = {"CustomEyeRotationAng_left", "CustomEyeRotationAng_Right",
                                           "CustomEyeRotationAng_Up", "CustomEyeRotationAng_Down"};
      for (int i = 0; i < 4; ++i) add(kNames[i], format("%.1f", eye[i]));
    }
    add("HeadAngLimitType", std::to_string(headOption));
    if (headOption == 2) {
      add("CustomHeadRotationAng_left", format("%.1f", head[0]));
      add("CustomHeadRotationAng_Right", format("%.1f", head[1]));
    }
  } else {
    int count = 0;
    tag_t* tags = nullptr;
    tag_t kept = filter == 1 ? faceCollector : boundaryCollector;
    dfvLogForDeletion(filter == 1 ? boundaryCollector : faceCollector);
    if (filter == 1) app->askFaceContainer(&count, &tags);
    else app->askBoundaryContainer(&count, &tags);
    tessun::HostArray<tag_t> held(tags);
    if (count <= 0 || !tags) ERROR_raise(kNoAperture);
    if (kept != NULL_TAG && !ZRINT_objs_is_in_work_part(count, tags, true)) {
      dfvLogForDeletion(kept);
      kept = NULL_TAG;
    }
    add("edge?", filter == 0 ? "True" : "False");
    std::string list = "{}";
    if (kept == NULL_TAG) {
      TableHold table;
      if (int rc = DIEDES_UTILS_create_extraction_table(app->askFrec(), count, tags, &table.table)) ERROR_raise(rc);
      std::vector<tag_t> mapped(static_cast<std::size_t>(count));
      if (int rc = ZR_map_from_extraction_table(table.table, count, tags, mapped.data())) ERROR_raise(rc);
      // Occurrences of the work part's own curves are written as those curves.
      ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
      list = "{";
      for (int i = 0; i < count; ++i) list += (i ? "," : "") + dfvReferenceText(mapped[static_cast<std::size_t>(i)]);
      list += "}";
    }
    add(filter == 0 ? "openinglines" : "windshield", list);
    add(filter == 0 ? "openinglines_collector" : "windshield_collector",
        kept != NULL_TAG ? "{" + dfvReferenceText(kept) + "}" : "{}");
    add("NoExtension?", flag(extension == 0));
  }
  add("Extension_Length", format("%f", length));
  add("VisionBody?", flag(on[1] > 0));
  add("CreateChecker?", flag(checkers));
  add("VisionBody_Layer", std::to_string(layer[1]));
  add("VisionBody_Color", std::to_string(colour[1]));
  add("VisionBoundary?", flag(on[0] > 0));
  add("VisionBoundary_Layer", std::to_string(layer[0]));
  add("VisionBoundary_Color", std::to_string(colour[0]));
  ZR_DFVWIZ_requirement_settings_s settings;
  ZR_DFVWIZ_read_requirement_settings(&settings);
  ZR_DFVWIZ_requirement_parameters(settings, out);
}

void ZR_DFVWIZ_create_rule(ZR_DFVWIZ_app* app, const char* name, bool create) {
  WriterMark mark(create);
  try {
    std::vector<std::pair<std::string, std::string>> parameters;
    ZR_DFVWIZ_rule_parameters(app, &parameters);
    std::vector<const char*> names, values;
    for (const auto& p : parameters) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    if (int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", name, kRuleClass,
                                         static_cast<int>(names.size()), names.data(), values.data()))
      ERROR_raise(rc);
  } catch (const tessun::ReportedFailure&) {
    throw;
  } catch (const Corvane::Error::Exception& failure) {
    const int code = tessun::reportRunFailure(failure, kSource, __LINE__);
    // Best effort: the failure reported above is the one passed on.
    (void)UNDO_KZ_undo_to_mark_no_status(mark.mark, kWriterMark);
    throw tessun::ReportedFailure(code);
  }
}

namespace Corvane {

// Writes the instance: a new automatic name the first time in a create run,
// the same instance on every later apply and in an edit. A failed write is
// reported and undone, and keeps the output step open.
void ZR_DFVWIZ_output_group::apply() {
  auto* app = static_cast<ZR_DFVWIZ_app*>(askApp());
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  if (!ZR_DFVWIZ_check_input_ready(app)) {
    step->setResult(false);
    return;
  }
  char* held = nullptr;
  app->askRuleName(&held);
  const std::string ruleName = held ? held : "";
  SM_free(held);
  const bool rewrite = !ruleName.empty();
  auto write = [&](tessun::FinishWrite& run) {
    if (rewrite) deleteOldCheckers(run.instance());
    ZR_DFVWIZ_create_rule(app, run.instance().c_str(), !app->isEdit());
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    if (!rewrite) app->setRuleName(run.instance().c_str());
    app->setClickApply(true);
    step->setStatus(true);
    step->setResult(true);
  };
  auto stay = [&](int) {
    step->setStatus(false);
    step->setResult(false);
    return true;
  };
  tessun::runFinish(app, kApply, rewrite, ruleName.c_str(), write, stay);
}

}  // namespace Corvane
