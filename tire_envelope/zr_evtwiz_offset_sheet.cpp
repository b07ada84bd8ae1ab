// The offset sections in the host spreadsheet: the sheet filled from the
// module table, its menu ("Save the offset data", and under the
// product-data manager the offset file browser), and the save that reads
// the sheet's numeric rows back as sections within the table's bounds.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "host/error.h"
#include "host/pdm.h"
#include "host/sheet.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

namespace {

constexpr const char* kSheetSource = "zr_evtwiz_offset_sheet";

void sheetCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// Whether a cell's text is one finite decimal number (blanks around it
// allowed).
bool sheetNumberText(const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || !std::isfinite(value)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

// The browser's end: the chosen file is not used further.
void sheetBrowseDone(int, const char*, void*) {}

}  // namespace

void ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_profile_table_s* table) {
  int application = 0;
  try {
    sheetCheck(XS_init_module());
    application = XS_start_application("", 1);
    if (application == 0) return;
    sheetCheck(XS_set_title(" Tire_Envelope "));
    sheetCheck(XS_set_sheet_number(1, 0));
    sheetCheck(XS_set_sheet_name(1, "Tire_Envelope_Offset"));
    sheetCheck(XS_set_value(1, 0, "Radial Section"));
    sheetCheck(XS_set_value(1, 1, "Inboard"));
    const int sections = std::min(std::max(table->num_sections, 0), static_cast<int>(ZR_EVTWIZ_MAX_SECTIONS));
    if (sections > 0) {
      const int last = std::min(std::max(table->num_offset_values[0], 0), static_cast<int>(ZR_EVTWIZ_MAX_SECTION_VALUES));
      if (last > 0) sheetCheck(XS_set_value(1, last, "Outboard"));
    }
    for (int i = 0; i < sections; ++i) {
      sheetCheck(XS_set_number(i + 2, 0, table->section_angles[i]));
      const int count = std::min(std::max(table->num_offset_values[i], 0), static_cast<int>(ZR_EVTWIZ_MAX_SECTION_VALUES));
      for (int k = 0; k < count; ++k) sheetCheck(XS_set_number(i + 2, k + 1, table->offset_values[i][k]));
    }
    sheetCheck(XS_flush());
    int menu = 0;
    sheetCheck(XS_create_menu("Tire Envelope", &menu));
    sheetCheck(XS_add_menu_button(menu, "Save the offset data", ZR_EVTWIZ_save_offset_sheet_cb));
    if (ZR_ask_pdm_integration_active())
      sheetCheck(XS_add_menu_button(menu, "Import offset file from Wardlin", ZR_EVTWIZ_browse_offset_file_cb));
    sheetCheck(XS_dispatcher(application));
    const int ended = XS_end_application(application);
    application = 0;
    sheetCheck(ended);
  } catch (const Corvane::Error::Exception& failure) {
    // The sheet goes; the table keeps what the last save read.
    if (application != 0) (void)XS_end_application(application);  // the failure above is what the user hears of
    failure.report(kSheetSource, __LINE__);
  }
}

void ZR_EVTWIZ_save_offset_sheet_cb(int) {
  try {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    sheetCheck(XS_ask_extent(&firstRow, &firstColumn, &lastRow, &lastColumn));
    if (firstRow == lastRow || lastColumn < firstColumn + 2 || firstRow > lastRow) return;
    int firstNumeric = -1, lastNumeric = -1;
    for (int row = firstRow; row <= lastRow; ++row) {
      char text[134];
      sheetCheck(XS_ask_value(row, firstColumn, static_cast<int>(sizeof text), text));
      if (!sheetNumberText(text)) continue;
      if (firstNumeric < 0) firstNumeric = row;
      lastNumeric = row;
    }
    if (firstNumeric < 0 || firstNumeric == lastNumeric) return;
    // Read into a copy, so that a failure halfway leaves the table whole.
    ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
    auto read = std::make_unique<ZR_EVTWIZ_profile_table_s>(*table);
    read->num_sections = 0;
    for (int row = firstNumeric; row <= lastNumeric; ++row) {
      double angle = 0.0;
      int isNumber = 0;
      sheetCheck(XS_ask_number(row, firstColumn, &angle, &isNumber));
      if (!isNumber) continue;
      // A 37th section is dropped with the rest, and the status area says so.
      if (!ZR_EVTWIZ_add_section(read.get(), angle, 0, nullptr)) break;
      const int section = read->num_sections - 1;
      for (int column = firstColumn + 1; column <= lastColumn; ++column) {
        double value = 0.0;
        sheetCheck(XS_ask_number(row, column, &value, &isNumber));
        if (!isNumber || !ZR_EVTWIZ_add_section_value(read.get(), section, value)) break;
      }
    }
    table->num_sections = read->num_sections;
    for (int i = 0; i < read->num_sections; ++i) {
      table->section_angles[i] = read->section_angles[i];
      table->num_offset_values[i] = read->num_offset_values[i];
      for (int k = 0; k < read->num_offset_values[i]; ++k) table->offset_values[i][k] = read->offset_values[i][k];
    }
  } catch (const Corvane::Error::Exception& failure) {
    failure.report(kSheetSource, __LINE__);
  }
}

void ZR_EVTWIZ_browse_offset_file_cb(int) {
  if (int rc = PDM_open_item_browser("Browse to Find Offset File", "*.offset", sheetBrowseDone, nullptr))
    Corvane::Error::Exception(rc).report(kSheetSource, __LINE__);
}
