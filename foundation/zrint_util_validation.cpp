// Validation navigator and validation log of a rule instance.
#include "foundation/zrint_util_validation.h"

#include <cstdio>

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/part.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/select.h"
#include "host/undo.h"
#include "host/validation.h"

namespace {
constexpr int kValidationNavigatorButton = 10296;
}

void ZR_UTIL_open_validation(char* instance, char* ruleClass) {
  tag_t validation = ZR_find_validation_app_tag(instance, ruleClass);
  int type = 0, subtype = 0;
  // A tag whose type cannot be asked is treated like a missing one, and nothing is opened.
  if (validation == NULL_TAG || RM_ask_entity_type_and_subtype(validation, &type, &subtype) != 0) return;
  int mark = 0;
  // A failed mark leaves mark at 0, so there is nothing to roll back to later.
  if (UNDO_KZ_set_mark(0, "Validation menu entry", &mark) != 0) mark = 0;
  try {
    // The object to select is set before the button is activated, so the navigator opens on it.
    VALIDATION_set_partnav_vo_to_select(validation);
    MB_activate_button(MB_ask_main_menubar(), kValidationNavigatorButton);
  } catch (const Corvane::Error::Exception& e) {
    e.report("zrint_util", __LINE__);
    // Without a mark, the reported exception propagates. With one, the changes since the mark are
    // undone and the exception is swallowed.
    if (mark == 0) throw;
    // Best effort: the failure is reported above.
    (void)UNDO_KZ_undo_to_mark(mark, nullptr);
    (void)UNDO_KZ_delete_mark(mark, nullptr);
  }
}

void ZR_UTIL_write_validation_log(MT_dialog_p, int, void* client) {
  char** names = static_cast<char**>(client);
  // names[0] is the instance name and names[1] is the rule class.
  tag_t validation = ZR_find_validation_app_tag(names[0], names[1]);
  // An instance without a validation object has no log to write.
  if (validation == NULL_TAG) return;
  char* name = nullptr;
  char* directory = nullptr;
  char* path = nullptr;
  // The steps run in order and stop at the first nonzero code; in that case no message or browser
  // is shown.
  if (CFI_create_unique_filename(&name) == 0 && CFI_ask_temporary_directory(&directory) == 0 &&
      CFI_merge_filespec(directory, name, CFI_TYPE_XML, &path) == 0 &&
      MQC_log_xml_tavo_check_output(validation, path) == 0) {
    char text[1100];
    // snprintf cuts a path that does not fit in the 1100-byte buffer.
    std::snprintf(text, sizeof text, "Generated Log File: %s", path);
    mtStatusArea(text);
    HELP__display_inbrowser(path);
  }
  // All three strings are freed whichever step failed.
  SM_free(name);
  SM_free(directory);
  SM_free(path);
}

bool ZR_UTIL_ask_checker_value(const VALIDATION_checker_s& checker, double* value) {
  // An expression object takes precedence over expression_text.
  if (checker.expression != NULL_TAG) {
    char* name = nullptr;
    if (int rc = EXP_ask_variable_name(checker.expression, &name)) ERROR_raise(rc);
    tessun::HostString held(name);
    if (int rc = EXP_ask_value(CONTEXT_ask_work_part(), name, value)) ERROR_raise(rc);
    return true;
  }
  // A null or empty text returns false and leaves *value unchanged.
  if (!checker.expression_text || !*checker.expression_text) return false;
  if (int rc = EXP_ask_value(CONTEXT_ask_work_part(), checker.expression_text, value)) ERROR_raise(rc);
  return true;
}
