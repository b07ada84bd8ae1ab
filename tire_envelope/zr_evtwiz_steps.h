// What the wheel options, suspension template, envelope options and
// clearance steps decide apart from their dialogs: the rim list of the
// customer defaults, the value limit of the wheel's lengths, the template
// pages' rows and checks with the structure preview, the radial angles,
// sensitivity and comment defaults, the offset sections with their
// spreadsheet, the components listed for clearance checking, and the
// clearance values kept for the checked components.
#pragma once

#include <string>
#include <vector>

#include "host/model.h"

namespace Corvane {
class ZR_EVTWIZ_wheel_step;
}

// ---- wheel options ------------------------------------------------------------

// The standard rims of the customer defaults (ZR_TE_STANDARD_NAMES and the
// sizes key of the part's units, from the defaults file named by
// KZ_ZR_DEFAULTS_FILE), values of any length. `entries` are the names that
// have a size, in order, and "Custom" last; `sizes` the size of each entry
// before "Custom". Returns false (the list "Custom" alone, no sizes) when
// either key cannot be read; *fewerSizes tells whether names were left out
// for want of sizes.
bool ZR_EVTWIZ_read_rim_list(bool inch, std::vector<std::string>* entries, std::vector<double>* sizes,
                             bool* fewerSizes);
// The sizes of the part's units alone; false when the key cannot be read.
bool ZR_EVTWIZ_read_rim_sizes(bool inch, std::vector<double>* sizes);
// The upper end of the rim diameter and shift: 25 inches or 635 mm.
double ZR_EVTWIZ_wheel_limit(bool inch);
// Whether a rim diameter or shift lies within 0 and the limit, both ends
// included.
bool ZR_EVTWIZ_wheel_value_ok(double value, bool inch);
// The range message of a value outside the limit.
std::string ZR_EVTWIZ_wheel_range_message(bool inch);
// Whether the wheel options step's stored rim diameter (with `rim`) and the
// wheel centreline shift its group stores (which the CSYS step shows for a
// tire of bodies) lie within their limit in the work part's units; the
// first that does not is told with the step's own range message.
bool ZR_EVTWIZ_wheel_values_hold(Corvane::ZR_EVTWIZ_wheel_step* step, bool rim);

// The wheel options' illustration: the wheel's picture with the legend of
// the rim diameter and the centreline shift, and where the profile sketch
// is drawn.
void ZR_EVTWIZ_show_wheel_illustration();

// ---- suspension template ------------------------------------------------------

// The points a template page shows: 6 on page 0; on page 1, 4 (kinds 0
// and 3) or 7 (kinds 1 and 2).
int ZR_EVTWIZ_template_page_point_count(int kind, int page);
// The label of row r (1 to 7) of a page; "" for a row the page hides.
const char* ZR_EVTWIZ_template_row_label(int kind, int page, int row);
// Whether a point is zero: x² + y² + z² not above 1e-20.
bool ZR_EVTWIZ_is_zero_point(const double point[3]);
// The points a page's checks look at: points 1 to 6 on page 0, every
// dialog point of the kind on page 1.
int ZR_EVTWIZ_template_checked_count(int kind, int page);
// The zero-point check of Next: whether every point page `page` shows is
// non-zero in the kind's record.
bool ZR_EVTWIZ_template_page_points_set(int kind, int page);
// The Y-sign check of a page in vehicle coordinates (origin and the
// matrix's rows as axes): whether the checked points' y all agree.
bool ZR_EVTWIZ_template_y_signs_agree(int kind, int page, const double origin[3], const double matrix[9]);
// The structure preview of the kind's record on the template layer
// (ZR_TE_TEMPLATE_GEOMETRY_LAYER, 1 when it gives no layer); the work layer
// is set back afterwards. Host failures are raised.
void ZR_EVTWIZ_build_template_preview(int kind);
// The mirror of `point` through the mirror plane of the kind's record.
// Host failures are raised.
void ZR_EVTWIZ_mirror_through_template_plane(int kind, const double point[3], double mirrored[3]);

// The Y-sign rule of the option step: the same-side points of the template
// (every point but the opposite ones; the five-link axle has no rule),
// each point's y taken in the coordinate system of `origin` and the rows
// of `matrix` (the vehicle form), or as stored when `matrix` is null (the
// absolute form). Whether they all agree.
bool ZR_EVTWIZ_option_y_signs_agree(int kind, const double origin[3], const double matrix[9]);

// The option step's current optional point (1 to 5, 0 none): where the
// next point picked in the graphics window goes. It outlives the dialog.
extern int ZR_EVTWIZ_option_current_point;

// ---- clearance tolerances -----------------------------------------------------

// The built-in clearance: 20 in a metric part, 1 in an inch part.
double ZR_EVTWIZ_default_clearance(bool inch);
// The values of `count` components: with the step applied (`stored`), the
// stored values by position, components beyond them the built-in
// clearance, stored values beyond the components dropped; otherwise the
// built-in clearance for each.
std::vector<double> ZR_EVTWIZ_zone_values(bool stored, const std::vector<double>& values, int count,
                                          double builtIn);
// The default field's value on a return: the smallest stored value, 0
// when none is stored.
double ZR_EVTWIZ_zone_smallest(const std::vector<double>& values);

// ---- envelope options -----------------------------------------------------------

struct ZR_EVTWIZ_profile_table_s;
struct MT_dialog_s;
namespace Corvane {
class ZR_EVTWIZ_clearance_step;
}

// The radial angles' check: 0 valid; -1 when the whole degrees (truncated)
// of either angle are no multiple of 15; -2 when start >= end; -3 when the
// span is 360 degrees or more. Tested in that order.
int ZR_EVTWIZ_check_radial_angles(double start, double end);
// A defaults-file angle as the step shows it: truncated to whole degrees,
// then toward zero to a multiple of 15 (80 gives 75, -80 gives -75).
int ZR_EVTWIZ_radial_angle_default(double angle);
// Whether the angles the radial angle step holds pass the check, as far as
// this run has shown: false once its dialog closed on angles the check
// refuses (left with Back, Cancel or Finish), until it closes on angles
// that pass. The launch forgets it (ZR_EVTWIZ_forget_radial_angle_entry).
bool ZR_EVTWIZ_radial_angles_hold();
void ZR_EVTWIZ_forget_radial_angle_entry();
// The sensitivity as it is stored: held to 0.01 .. 1.
double ZR_EVTWIZ_clamp_sensitivity(double value);
// A comment default split at line feeds, empty pieces dropped.
std::vector<std::string> ZR_EVTWIZ_split_comment(const std::string& text);

// The four default sections of the module table from six fixed offsets:
// angles 0, 90, 180 and 270, each (inboard, its radial offset, outboard).
void ZR_EVTWIZ_set_default_offset_sections(double r0, double r90, double r180, double r270, double inboard,
                                           double outboard);
// Whether an angle (degrees) lies within 0.1 degree of a section, or less
// than 90 degrees from a section on each side, the circle closed at 360.
bool ZR_EVTWIZ_is_angle_covered(const ZR_EVTWIZ_profile_table_s* table, double angle);
// Shows the table's sections in the host spreadsheet, with its menu, until
// the user closes it. An unavailable spreadsheet shows nothing; a host
// failure is reported and the sheet closed, the table as the last save
// left it.
void ZR_EVTWIZ_edit_offset_sheet(ZR_EVTWIZ_profile_table_s* table);
// "Save the offset data": the sheet's numeric rows read back into the
// module table as its sections (at most 36 of at most 80 values; what lies
// beyond is dropped and the status area says so). A sheet without two
// numeric rows in its first column or three columns leaves the table as it
// was, and so does a host failure, which is reported.
void ZR_EVTWIZ_save_offset_sheet_cb(int application);
// "Import offset file from Wardlin": the product-data manager's browser for
// an offset file; the file chosen is not used further.
void ZR_EVTWIZ_browse_offset_file_cb(int application);

// ---- clearance components ------------------------------------------------------

// The named components of `part` other than skip1 and skip2 whose names do
// not contain "ROLL_MOVING_COMP_COPY", in the part's order, with their whole
// names (host memory: each name, both arrays; null and 0 when none).
// Returns the last name query's status; a failed query leaves its
// component out.
int ZR_EVTWIZ_list_components(tag_t part, tag_t skip1, tag_t skip2, int* count, tag_t** tags, char*** names);
// The dialog's "Filter": 1 picks solids (type 70, subtype 2), 0 components
// (type 63); the step keeps the choice and the prompt says it.
void ZR_EVTWIZ_apply_clearance_filter(Corvane::ZR_EVTWIZ_clearance_step* step, MT_dialog_s* dialog);
// The components the step's list shows, row by row, while its dialog is up.
extern std::vector<tag_t> ZR_EVTWIZ_clearance_list_tags;
// ---- motion path choice -------------------------------------------------------

namespace Corvane {
class WIZARD_app;
}  // namespace Corvane

// The scenario motion models the motion steps offer: the work part's
// (unless the product-data manager already holds the work part's file)
// and, when there are none and the envelope goes into a new study part, the
// master part's. Their names go into *names when it is given; returns their
// count. Host failures are raised.
int ZR_EVTWIZ_count_scenarios(Corvane::WIZARD_app* app, std::vector<std::string>* names);
// The work part's own scenario motion models, searched as above; their
// names into *names when it is given; returns their count. Host failures
// are raised.
int ZR_EVTWIZ_locate_work_scenarios(std::vector<std::string>* names);
// The part name of a part file: its name without folder and extension.
std::string ZR_EVTWIZ_part_name_of_file(const std::string& file);
// The suspension templates in the order of the motion group's TemplateType.
extern const char* const ZR_EVTWIZ_template_names[4];

// ---- spindle axis and spindle lines ---------------------------------------------

// Whether a line or spline's end points differ in vehicle Y by more than
// 1e-10, so that it is no spindle parallel to the vehicle's XZ plane. Only
// while a wizard runs. Host failures are raised.
bool ZR_EVTWIZ_spindle_crosses_xz(tag_t curve);
// The persistent handle of an object. Host failures are raised.
std::string ZR_EVTWIZ_handle_of(tag_t object);
// The object a spindle pick stands for: an occurrence as it is; an object
// that is none but has occurrences in the displayed assembly, its first
// occurrence; otherwise the object. Host failures are raised.
tag_t ZR_EVTWIZ_first_occurrence(tag_t object);

// The illustration of a suspension template kind (0 MacPherson, 3
// five-link, other short-long arm), shown to the user.
void ZR_EVTWIZ_show_template_illustration(int kind);
// Whether the spindle lines step's point tool takes a pick of that host
// gesture in that mode: gestures 3 and 24 always, any other only while the
// mode is not the design spindle's (0).
bool ZR_EVTWIZ_spinlines_gesture_taken(int mode, int gesture);
