// What the wheel options, suspension template and clearance tolerances
// steps decide apart from their dialogs: the rim list of the customer
// defaults, the value limit of the wheel's lengths, the template pages'
// rows and checks with the structure preview, and the clearance values
// kept for the checked components.
#pragma once

#include <string>
#include <vector>

#include "host/model.h"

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
// (ZR_TE_TEMPLATE_GEOMETRY_LAYER, 1 when it cannot be read); the work layer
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
