// The packaging report: the part's vehicle packaging feature and every
// occupant packaging feature with the values of their child features, as
// plain text in the host's listing window or as an HTML page shown in the
// host's web browser.
#pragma once

#include <cstdio>
#include <string>

#include "foundation/zr_export.h"
#include "host/model.h"

// Every report function writes to one channel: the listing window (file
// null) or an open HTML report file. Texts reach the channel through
// ZR_SAEWIZ_report_write.

// The whole report of the vehicle packaging instance: its section, the
// section of every occupant packaging instance of the work part and a
// closing line. With `browser` set the report becomes "report.html" in the
// folder KZII_TMP_DIR names and opens in the web browser; when that file
// cannot be written (no folder, a path over 132 characters, no file made)
// nothing is written and no browser opens. Otherwise it goes to the listing
// window, opened when it is closed. A host failure is reported; an HTML
// report is then dropped. Returns 0.
int ZR_SAEWIZ_write_report(const char* vehicle, bool browser);

// The report of one occupant: a dashed line, its sections in order and the
// dashed line again. With no file the listing window is opened when it is
// closed. A host failure is reported and ends the report.
void ZR_SAEWIZ_report_occupant(const char* occupant, std::FILE* file);

// The sections. Each reads the rule values of its instance (the vehicle
// instance, or the occupant whose children it reports) and writes nothing
// from where it finds an instance without a feature; a host failure is
// raised to the caller.
void ZR_SAEWIZ_report_vehicle(const char* vehicle, std::FILE* file);
void ZR_SAEWIZ_report_seat(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_steering_wheel(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_eyellipse(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_rear_view(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_side_view(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_head(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_hand_reach(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_hip_travel(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_seat_dimension(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_seat_belt(const char* occupant, std::FILE* file);
void ZR_SAEWIZ_report_vision_angle(const char* occupant, std::FILE* file);

// One piece of text: into the listing window as it is; into the HTML file
// as one paragraph, the text HTML-escaped and its blanks made "&nbsp;", of
// any length.
void ZR_SAEWIZ_report_write(const char* text, std::FILE* file);
// An item line: the label, ZR_SAEWIZ_report_pad's padding, the value and a
// line feed.
void ZR_SAEWIZ_report_write_item(const char* label, const char* value, std::FILE* file);
// The blanks after a label that start its value in column 41: one blank
// and 39 less the label's length more (none more from 39 characters on).
std::string ZR_SAEWIZ_report_pad(const char* label);

// The rule language's entry: in the rule engine's create mode, the report
// of the vehicle instance `instance` names, to the listing window. Sets
// status[0] to 7 and status[2] to 0. Returns the report's result, 0.
extern "C" ZR_EXPORT int ZR_SAE_create_report(tag_t instance, void* unused, int status[3]);
