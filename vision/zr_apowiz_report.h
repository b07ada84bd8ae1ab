// The A-pillar obstruction wizard's result: the requirement settings of the
// customer defaults, the writer of the wizard's one rule instance, the
// check of the eye and obstruction input before it, and the result table
// the report step fills from the instance's validation checkers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/ui.h"
#include "vision/zr_apowiz_app.h"

// The requirement settings of a standard. For the SAE standards the three
// entries are the obstruction, eye rotation and head turn angles; for
// EEC/ECE and GB only the first two are filled: obstruction and head turn.
struct ZR_APOWIZ_requirement_settings_s {
  int source_type = 0;
  char project_name[Corvane::ZR_APOWIZ_TEXT_SIZE] = "";
  char property_names[3][Corvane::ZR_APOWIZ_TEXT_SIZE] = {};
  char ids[3][Corvane::ZR_APOWIZ_TEXT_SIZE] = {};
  double criteria[3] = {0.0, 0.0, 0.0};
};

// Reads the settings of the standard from the customer defaults and returns
// the source type. A standard outside 0 to 3 reads the source type only.
int ZR_APOWIZ_read_requirement_settings(int standard, int* sourceType, char* projectName,
                                        char propertyNames[3][Corvane::ZR_APOWIZ_TEXT_SIZE],
                                        char ids[3][Corvane::ZR_APOWIZ_TEXT_SIZE], double criteria[3]);

// The rule class of the wizard's instance.
constexpr const char* ZR_APOWIZ_RULE_CLASS = "%kz_zr_a_pillar_obstruction_area";

struct ZR_APOWIZ_rule_data;
// The instance's values from the steps, for its rows. Does the collector
// housekeeping and builds the extraction table on the way (the table is
// freed before it returns).
void ZR_APOWIZ_rule_parameters(Corvane::ZR_APOWIZ_report_step* step, ZR_APOWIZ_rule_data* out);
// Writes (or rewrites) the instance under the application's rule name: 0
// when its rule reports success, its non-zero "rcode" (undone), or 9 after
// a reported exception (undone).
int ZR_APOWIZ_write_rule(Corvane::ZR_APOWIZ_report_step* step);
// 0 when the eye step of the standard and the obstruction step have their
// input; otherwise makes the failing step current and returns -101.
int ZR_APOWIZ_check_inputs(Corvane::ZR_APOWIZ_report_step* step);
// Fills the result table of the report dialog from the instance.
void ZR_APOWIZ_show_results(MT_dialog_p dialog, Corvane::ZR_APOWIZ_report_step* step);
