// Shared helpers: linked eyellipse. The origin line and published
// expressions of an eyellipse are read in its own part; the work part gets a
// linked curve, hidden foreign expressions and one "%kz_zr_linked_eyellipse"
// instance tying them together. The preview draws an eyellipse of another
// part as temporary curves.
#include "foundation/zrint_util_linked_eyellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/ui.h"

namespace {

constexpr int kScopePart = 3;  // ZR_eye_select_t "Part"
constexpr const char* kLinkedClass = "%kz_zr_linked_eyellipse";
constexpr double kTwoPi = 6.283185307179586;
constexpr int kNoInstance = 620002;  // the rule engine's answer for no such instance

std::string path(const char* format, const char* name) {
  char text[400];
  std::snprintf(text, sizeof text, format, name ? name : "");
  return text;
}

// The work part as it is now: its component when it is shown in one.
tag_t workContext() {
  tag_t occurrence = CONTEXT_ask_work_occurrence();
  return occurrence != NULL_TAG ? occurrence : CONTEXT_ask_work_part();
}

// Restores the work part on every path out of a scope.
class WorkPartGuard {
 public:
  WorkPartGuard() : saved_(workContext()) {}
  ~WorkPartGuard() {
    // A destructor's release step: its failure is dropped.
    tessun::releaseQuietly([this] { (void)CONTEXT_set_work_part_quiet(saved_); });
  }
  WorkPartGuard(const WorkPartGuard&) = delete;
  WorkPartGuard& operator=(const WorkPartGuard&) = delete;

 private:
  tag_t saved_;
};

// Frees an assembly context (XFORM_free_context) when its holder goes.
struct ContextFree {
  void operator()(XFORM_context_s* context) const noexcept { XFORM_free_context(context); }
};

// The pairs read from "link_eyellipse_exps", owned.
struct LinkPairs {
  int count = 0;
  int* counts = nullptr;
  char** names = nullptr;
  tag_t** expressions = nullptr;
  ~LinkPairs() {
    for (int i = 0; i < count; ++i) {
      SM_free(names[i]);
      SM_free(expressions[i]);
    }
    SM_free(counts);
    SM_free(names);
    SM_free(expressions);
  }
};

bool isPlainAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) > 127) return false;
  return true;
}

// The rule-language reference text of an object, "" when it has none.
std::string referenceText(tag_t object) {
  char* text = nullptr;
  std::string out;
  if (ZR_reference_object(object, &text) == 0 && text) out = text;
  SM_free(text);
  return out;
}

// {{{r1,r2},"a"},{{r3},"b"}}: per pair its foreign expressions and name.
std::string linkLiteral(const std::vector<std::vector<tag_t>>& foreign, const LinkPairs& pairs) {
  std::string text = "{";
  for (int i = 0; i < pairs.count; ++i) {
    text += "{{";
    for (std::size_t k = 0; k < foreign[i].size(); ++k) text += (k ? "," : "") + referenceText(foreign[i][k]);
    text += "},\"" + std::string(pairs.names[i] ? pairs.names[i] : "") + "\"";
    text += i + 1 < pairs.count ? "}," : "}";
  }
  return text + "}";
}

// Step 5 of the linking: the line to extract and its assembly context.
void lineAndContext(tag_t eyePart, tag_t* line, XFORM_context_s** context) {
  *context = nullptr;
  if (OCC_is_occurrence(eyePart)) {
    if (int rc =
            XFORM_assy_context_parms_create(CONTEXT_ask_work_occurrence(), OCC_ask_part_occurrence(*line), 1, context))
      ERROR_raise(rc);
    *line = OCC_ask_prototype(*line);
  } else if (eyePart == CONTEXT_ask_displayed_part()) {
    if (int rc = XFORM_assy_context_parms_create(CONTEXT_ask_work_occurrence(), *line, 1, context)) ERROR_raise(rc);
  } else {
    *line = NULL_TAG;
  }
}

// Step 7: a new linked curve, its foreign expressions and the instance.
int createLinked(tag_t eyePart, tag_t line, const XFORM_context_s* context, const LinkPairs& pairs,
                 tag_t* feature, char** linkedName) {
  tag_t curve = NULL_TAG, curveFeature = NULL_TAG;
  if (int rc = PACKAGING_create_linked_curve(line, context, &curve)) return rc;
  if (int rc = MODL_ask_object_feat(curve, &curveFeature)) return rc;
  std::vector<std::vector<tag_t>> foreign(pairs.count);
  for (int i = 0; i < pairs.count; ++i)
    for (int k = 0; k < pairs.counts[i]; ++k) {
      tag_t made = NULL_TAG;
      if (int rc = ZR_UTIL_create_foreign_expression(eyePart, pairs.expressions[i][k], &made)) return rc;
      foreign[i].push_back(made);
    }
  char* name = nullptr;
  if (int rc = CK_RL_auto_get_next_rule_name("linked_eyellipse", &name)) return rc;
  std::string pxform = referenceText(curveFeature);
  std::string exps = linkLiteral(foreign, pairs);
  const char* names[] = {"pxform_feat", "link_eyellipse_exps"};
  const char* values[] = {pxform.c_str(), exps.c_str()};
  int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "Root:", name, kLinkedClass, 2, names, values);
  if (rc == 0) rc = ZR_ask_feature_tag_and_name(name, feature, nullptr);
  if (rc == 0) *linkedName = SM_string_copy(name);
  SM_free(name);
  return rc;
}

void showCurve(ZR_curve_p curve, int color) {
  static const DSS_view_spec_s allViews;
  ZR_curve_p bcurve = nullptr;
  const int rc = EVC_convert_to_bcurve(curve, &bcurve);
  if (rc == 0) DSS_TEMP_display_curves(&allViews, 1, &bcurve, CONTEXT_ABSOLUTE, color);
  ZR_free_curve(bcurve);
  ZR_free_curve(curve);
  if (rc) ERROR_raise(rc);
}

}  // namespace

int ZR_UTIL_ask_rules_of_classes(int classCount, const char* const* classes, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  // Instance objects are made in creation order, so their tags order them.
  // The names stay held until they are handed over, so that a host call
  // raising on the way leaves nothing behind.
  std::vector<std::pair<tag_t, tessun::HostString>> found;
  for (int c = 0; c < classCount; ++c) {
    tessun::HostStringArray some;
    if (int rc = ZR_RL_ask_rules(classes[c], some.count(), some.strings())) return rc;
    for (int i = 0; i < some.size(); ++i) {
      tessun::HostString name(some.data()[i]);
      some.data()[i] = nullptr;
      tag_t instance = NULL_TAG;
      int rc = KBL_ask_tag_from_name(path("root:%s:", name.get()).c_str(), &instance);
      if (rc != 0 && rc != kNoInstance) return rc;
      found.emplace_back(instance, std::move(name));
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * (found.size() + 1)));
  for (std::size_t i = 0; i < found.size(); ++i) (*names)[i] = found[i].second.release();
  *count = static_cast<int>(found.size());
  return 0;
}

int ZR_UTIL_find_linked_origin_line(const char* name, tag_t eyePart, tag_t* line) {
  *line = NULL_TAG;
  tag_t object = NULL_TAG;
  // An instance without an origin line (no such parameter, or one naming
  // nothing) is not linkable; any other failing evaluation is raised.
  int rc = ZR_RL_ask_object(path("root:%s:link_origin_line:", name).c_str(), &object);
  if (!tessun::ruleParameterFound(rc) || object == NULL_TAG) return 1;
  if (!OCC_is_occurrence(eyePart)) {
    *line = object;
    return 0;
  }
  int count = 0;
  tag_t* occurrences = nullptr;
  if (int rc = OCC_ask_occs_of_entity_in_part(CONTEXT_ask_displayed_part(), object, &count, &occurrences))
    ERROR_raise(rc);
  for (int i = 0; i < count && *line == NULL_TAG; ++i)
    if (OCC_ask_part_occurrence(occurrences[i]) == eyePart) *line = occurrences[i];
  SM_free(occurrences);
  if (*line != NULL_TAG) return 0;
  const char* lines[] = {
      "Can not found the occurrence for the linking geometry of Eyellipse.\n",
      "Maybe some geometries of Eyellipse are not in current Reference Set.\n",
      ("Please add all Eyellipse geometries to current Reference Set \nor use another Reference Set that includes "
       "the Eyellipse geometries.")};
  mtErrorDialog("Fail to Create Linked Eyellipse", lines, 3);
  return 1;
}

int ZR_UTIL_read_linked_expressions(const char* name, int* pairCount, int** expressionCounts, char*** names,
                                    tag_t*** expressions) {
  *pairCount = 0;
  *expressionCounts = nullptr;
  *names = nullptr;
  *expressions = nullptr;
  std::string rulePath = path("root:%s:link_eyellipse_exps:", name);
  if (!isPlainAscii(rulePath)) return -1;
  KBL_rule_value_t value;
  if (int rc = KBL_evaluate_rule_to_value(rulePath.c_str(), &value)) return rc;
  if (value.kind != KBL_rule_value_t::kList) return -1;
  std::size_t n = value.items.size();
  *expressionCounts = static_cast<int*>(SM_alloc(sizeof(int) * (n + 1)));
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * (n + 1)));
  *expressions = static_cast<tag_t**>(SM_alloc(sizeof(tag_t*) * (n + 1)));
  *pairCount = static_cast<int>(n);
  int result = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const KBL_rule_value_t& pair = value.items[i];
    if (pair.kind != KBL_rule_value_t::kList || pair.items.size() != 2) {
      result = -1;
      continue;
    }
    const KBL_rule_value_t& objects = pair.items[0];
    if (objects.kind != KBL_rule_value_t::kList) {
      result = -1;
    } else {
      (*expressions)[i] = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * (objects.items.size() + 1)));
      for (const KBL_rule_value_t& item : objects.items) {
        tag_t tag = NULL_TAG;
        // An item of another kind or naming nothing is a malformed list; a
        // failing evaluation is raised (the caller's holders free the rest).
        if (!tessun::ruleParameterFound(ZR_RL_ask_object_tag(item, &tag))) tag = NULL_TAG;
        if (tag == NULL_TAG) {
          result = -1;
          break;
        }
        (*expressions)[i][(*expressionCounts)[i]++] = tag;
      }
    }
    if (pair.items[1].kind == KBL_rule_value_t::kString) (*names)[i] = SM_string_copy(pair.items[1].text.c_str());
    else result = -1;
  }
  return result;
}

int ZR_UTIL_create_foreign_expression(tag_t eyePart, tag_t source, tag_t* expression) {
  *expression = NULL_TAG;
  tag_t part = OCC_is_occurrence(eyePart) ? OCC_ask_prototype(eyePart) : eyePart;
  char* file = nullptr;
  char* display = nullptr;
  char* variable = nullptr;
  char* foreign = nullptr;
  int rc = PART_ask_file_name(part, &file);
  if (rc == 0) rc = PART_file_name_for_display(file, 5, &display);
  if (rc == 0) rc = EXP_ask_variable_name(source, &variable);
  if (rc == 0) rc = EXP_generate_foreign_name(display, variable, &foreign);
  if (rc == 0) {
    std::string text = std::string(foreign) + "=" + PART_ask_name(part) + "::" + variable;
    rc = EXP_create_system_exp_tag(text.c_str(), expression);
  }
  if (rc == 0) rc = EXP_set_exp_visibility(*expression, false);
  SM_free(file);
  SM_free(display);
  SM_free(variable);
  SM_free(foreign);
  return rc;
}

tag_t ZR_UTIL_find_linked_eyellipse(tag_t linkedCurveFeature) {
  tessun::HostStringArray names;
  if (int rc = ZR_ask_all_rules_satisfied(kLinkedClass, -1, names.count(), names.strings())) ERROR_raise(rc);
  for (int i = 0; i < names.size(); ++i) {
    tag_t object = NULL_TAG;
    int rc = ZR_RL_ask_object(path("root:%s:pxform_feat:", names.data()[i]).c_str(), &object);
    if (!tessun::ruleParameterFound(rc) || object != linkedCurveFeature) continue;
    tag_t found = NULL_TAG;
    if (int rc = ZR_ask_feature_tag_and_name(names.data()[i], &found, nullptr)) ERROR_raise(rc);
    return found;
  }
  return NULL_TAG;
}

int ZR_UTIL_create_linked_eyellipse(int scope, tag_t eyePart, const char* name, Corvane::FEATURE_RECORD* frec,
                                    tag_t* feature, char** linkedName) {
  *feature = NULL_TAG;
  *linkedName = nullptr;

  // The eye part's file must be loaded to read the eyellipse there.
  tag_t part = OCC_is_occurrence(eyePart) ? OCC_ask_prototype(eyePart) : eyePart;
  char* file = nullptr;
  bool isPart = PART_ask_file_name(part, &file) == 0;
  if (isPart) {
    int status = 0;
    if (PART_is_part_loaded_tol(file, &status) == 0 && PART_load_part_of_tag(part) != 0) {
      SYSLOG_write_note("Failed to load part %s of tag %u (prototype)", file, part);
      SM_free(file);
      return 4;
    }
  }
  SM_free(file);
  if (!isPart) return 2;
  if (part == CONTEXT_ask_work_part()) return 3;

  // Read the origin line and the published expressions in the eye part. An
  // eyellipse that is not satisfied there has neither: nothing is linked.
  tag_t line = NULL_TAG;
  LinkPairs pairs;
  bool readable = false;
  {
    WorkPartGuard back;
    if (int rc = CONTEXT_set_work_part_quiet(eyePart)) ERROR_raise(rc);
    if (ZR_is_eyellipse_satisfied(name, -1, nullptr) && ZR_UTIL_find_linked_origin_line(name, eyePart, &line) == 0)
      readable = ZR_UTIL_read_linked_expressions(name, &pairs.count, &pairs.counts, &pairs.names,
                                                 &pairs.expressions) == 0;
  }
  if (!readable) return 4;

  int result = 0;
  XFORM_context_s* made = nullptr;
  if (scope != kScopePart) lineAndContext(eyePart, &line, &made);
  // The context goes on every way out, also when a lookup below raises.
  std::unique_ptr<XFORM_context_s, ContextFree> context(made);
  tag_t extract = NULL_TAG;
  if (scope != kScopePart) {
    if (int rc = DIEDES_UTILS_exist_extract_tag(line, context.get(), &extract)) ERROR_raise(rc);
  }
  if (extract != NULL_TAG) {
    // Linked before through the same line: reuse that linked eyellipse.
    tag_t extractFeature = NULL_TAG;
    if (int rc = MODL_ask_object_feat(extract, &extractFeature)) ERROR_raise(rc);
    *feature = ZR_UTIL_find_linked_eyellipse(extractFeature);
    char* instance = nullptr;
    if (*feature != NULL_TAG && ZR_ask_instance_name_by_feature_tag(*feature, &instance) == 0) *linkedName = instance;
    else SM_free(instance);
  } else {
    result = createLinked(eyePart, line, context.get(), pairs, feature, linkedName);
  }

  if (frec && *feature != NULL_TAG) {
    tag_t* list = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
    list[0] = *feature;
    TAG_set_s* set = TAG_SET_create();
    const int rc = FREC_insert_feature_no_checking(frec, *feature, 1, list, 1, set);
    SM_free(list);
    TAG_SET_free(set);
    if (rc) ERROR_raise(rc);
  }
  return result;
}

void ZR_UTIL_preview_eyellipse(tag_t part, const char* name) {
  ZR_eyellipse_param_s data{};
  bool have = false;
  {
    WorkPartGuard back;
    if (int rc = CONTEXT_set_work_part_quiet(part)) ERROR_raise(rc);
    if (ZR_is_eyellipse_satisfied(name, -1, nullptr)) have = ZR_ask_eyellipse_data(name, &data) == 0;
  }
  if (!have) return;
  int preselection = DISP_ask_preselection_color();
  if (data.ellipseForm) {
    for (int i = 0; i < 2; ++i)
      for (int c = 0; c < 2; ++c) {
        double common[3], axis[3];
        for (int k = 0; k < 3; ++k) {
          common[k] = 0.5 * data.commonLength * data.commonDir[k];
          axis[k] = 0.5 * data.axisLength[i] * data.axisDir[i][k];
        }
        ZR_curve_p curve = nullptr;
        if (int rc = ZR_create_ellipse(data.centroid[c], common, axis, 0.0, kTwoPi, &curve)) ERROR_raise(rc);
        showCurve(curve, preselection);
      }
  } else if (data.lineForm) {
    int selection = DISP_ask_selection_color();
    for (int i = 0; i < 2; ++i) {
      ZR_curve_p curve = nullptr;
      if (int rc = ZR_create_line(data.p[2 * i], data.p[2 * i + 1], &curve)) ERROR_raise(rc);
      showCurve(curve, preselection);
      double mid[3];
      for (int k = 0; k < 3; ++k) mid[k] = 0.5 * (data.p[2 * i][k] + data.p[2 * i + 1][k]);
      if (int rc = ZR_create_line(data.q[i], mid, &curve)) ERROR_raise(rc);
      showCurve(curve, selection);
    }
  }
}
