// Shared helpers: expression. They turn the host's expression failures into
// the one "Expression" error dialog every tool shows, and never throw for a
// bad expression: the callers map the returned code to the step to correct.
#include "foundation/zrint_util_expression.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/ui.h"

namespace {

// The host's expression error codes.
constexpr int kFirstExpressionError = 1050000;
constexpr int kLastExpressionError = 1050056;

}  // namespace

bool ZR_UTIL_is_expression_error(int code) { return code >= kFirstExpressionError && code <= kLastExpressionError; }

void ZR_UTIL_show_expression_error(char* text, int code) {
  std::vector<std::string> lines;
  lines.push_back(text ? text : "");
  char message[133];
  if (ERROR_decode(code, message) != 0) std::snprintf(message, sizeof message, "Unknown error code %d.", code);
  lines.push_back(message);

  if (ZR_UTIL_is_expression_error(code)) {
    char* failing = nullptr;
    tag_t expPart = NULL_TAG;
    EXP_ask_error_data(&failing, &expPart);
    // The failing expression's text only adds something when it is neither
    // empty, nor the typed text, nor the message.
    if (failing && *failing && lines[0] != failing && lines[1] != failing) {
      lines.push_back("");
      lines.push_back(failing);
    }
    SM_free(failing);
    tag_t part = EXP_ask_part_of_exp_part(expPart);
    if (part != NULL_TAG && part != CONTEXT_ask_work_part()) {
      lines.push_back("");
      lines.push_back(std::string("Part: ") + PART_ask_name(part));
    }
  }

  std::vector<const char*> shown;
  for (const std::string& line : lines) shown.push_back(line.c_str());
  mtErrorDialog("Expression", shown.data(), static_cast<int>(shown.size()));
}

int ZR_UTIL_create_expression(const char* owner, const char* baseName, char* formula, int unitType,
                              char** createdName) {
  int code = ZR_create_expression_value_units(owner, baseName, formula, unitType, createdName);
  if (code != 0) ZR_UTIL_show_expression_error(formula, code);
  return code;
}

int ZR_UTIL_create_expression_tag(const char* owner, const char* baseName, char* formula, int unitType,
                                  char** createdName, tag_t* expression, char** secondName) {
  int code =
      ZR_create_expression_value_units2(owner, baseName, formula, unitType, createdName, expression, secondName);
  if (code != 0) ZR_UTIL_show_expression_error(formula, code);
  return code;
}

int ZR_UTIL_check_expression_strings(int count, double values[], char* texts[], int* failingIndex, bool show) {
  int code = UI_FEAT_check_exp_strings(count, values, texts, failingIndex, false);
  if (code == 0) return 0;
  // A failure that names no text is the host's own, not a text the user
  // typed: the values are not read, so it is raised rather than returned,
  // where a caller would take 0 for the value and go on.
  if (*failingIndex < 0 || *failingIndex >= count) ERROR_raise(code);
  if (show) ZR_UTIL_show_expression_error(texts[*failingIndex], code);
  return code;
}

bool ZR_UTIL_is_in_work_part(tag_t object) {
  tag_t workPart = CONTEXT_ask_work_part();
  if (workPart == CONTEXT_ask_displayed_part()) return true;
  if (object == NULL_TAG) return false;
  if (OCC_is_occurrence(object))
    return OCC_is_descendant_of_part_occ(OCC_ask_real_occurrence(object),
                                         OCC_ask_real_occurrence(CONTEXT_ask_work_occurrence()));
  return OBJ_ask_owning_part(object) == workPart;
}
