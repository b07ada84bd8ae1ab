// Host eyellipse services and what linking an eyellipse across parts needs:
// the eyellipse data record and the satisfied tests, rule values and object
// references, feature records, time stamps, suppression and insertion,
// linked curves, foreign expressions, the information window, temporary
// curves for previews. The 3x3 matrix calls are the geometry module's
// (host/geometry.h).
#pragma once

#include <vector>

#include "host/display.h"
#include "host/geometry.h"
#include "host/model.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/wizard.h"

// ---------------------------------------------------------------------------
// Eyellipse data.

// What the host's eyellipse rule classes know of an eyellipse, by role. All
// lengths and points in the part's units, in the part's coordinates.
struct ZR_eyellipse_param_s {
  int valid;             // the data may be used (the flag every eyellipse filter tests)
  int ellipseForm;       // the eyellipse is given as ellipses (axes and centroids)
  int lineForm;          // the eyellipse is given as lines (P0-P3, Q0, Q1)
  double commonLength;   // the axis both ellipses of a centroid share
  double commonDir[3];
  double axisLength[2];  // the further axis of ellipse 0 and of ellipse 1
  double axisDir[2][3];
  double centroid[2][3]; // left and right centroid
  double p[4][3];        // line form: P0-P1 and P2-P3
  double q[2][3];        // line form: Q0 and Q1, each joined to the midpoint of its line
  int vehicleClass;      // the SAE vehicle class the eyellipse was made for: 0 class A, 1 class B
  int saeEyePoints;      // the eyellipse also carries the SAE eye and pivot points
  int eecEyePoints;      // the eyellipse also carries the EEC eye points
  int populationPercentile;  // the percentile code it was made with (1: the 99th percentile alone)
  int useHeadMovement;   // the eyellipse was moved for head movement
};

// stand-in: the eyellipse data of the work part's instance NAME of the
// eyellipse, extracted-eyellipse or linked-eyellipse class. Each field comes
// from an output of the instance when it has one, else from what the
// instance's own parameters say (as the eyellipse wizard writes them), else
// from its default:
//   "Eyellipse_Valid" (True)              valid
//   "Eyellipse_Ellipse_Form" (True)       ellipseForm: the eyellipse option,
//                                         "Options" element 0
//   "Eyellipse_Line_Form" (False)         lineForm: the EEC vision points
//                                         option, "Options" element 2
//   "Eyellipse_Vehicle_Class" (0)         vehicleClass: "Vehicle_Class"
//   "Eyellipse_SAE_Eye_Points" (False)    saeEyePoints, with "entity_visible":
//                                         the eyellipse option, class A,
//                                         "Standard" 0 or 1, "Population_
//                                         Percentile" 0 or 5, "Seat_Track_
//                                         Travel" not 2 (fixed seat), and
//                                         entity 13 (SAE eye points) shown
//   "Eyellipse_Population_Percentile" (0) populationPercentile:
//                                         "Population_Percentile"
//   "Eyellipse_Head_Movement" (False)     useHeadMovement: "Use_Head_Movement"
//   "Eyellipse_EEC_Eye_Points" (False)    eecEyePoints, with "eec_visible":
//                                         the EEC option and its third
//                                         entity (E points) shown
//   (without "Options" the two forms keep their defaults, and the eye
//   points are read as if both options were on)
//   "Eyellipse_Axis_Lengths"              {common, axis 0, axis 1}; default
//                                         {86.0, 198.9, 105.0} mm
//   "Eyellipse_Axis_Directions"           {vector(common), vector(axis 0),
//                                         vector(axis 1)}; default Z, X, Y
//   "Eyellipse_Centroids"                 {point(left), point(right)};
//                                         default (Hip_Point_X, -/+32.5 mm, 635.0 mm)
//   "Eyellipse_Line_Points"               {P0, P1, P2, P3, Q0, Q1}; default
//                                         P(2i), P(2i+1) the ends of axis 0
//                                         through centroid i, Q(i) centroid i
//                                         plus half the common axis.
// Millimetre defaults are converted for an inch part. A session overrides
// any of them with outputs[CLASS][NAME]. Returns 0, 620002 when there is no
// such instance, 670001 when it is of another class, or a code of an armed
// fault (fault name "ZR_ask_eyellipse_data").
[[nodiscard]] int ZR_ask_eyellipse_data(const char* instance, ZR_eyellipse_param_s* data);

// compute: whether the `count` glazing faces of the glazing area `area` (0
// forward, 1 fixed side, 2 rear) lie where that area's glazing lies seen
// from the eyellipse (the instance the rule path "root:NAME:" names), in
// the vehicle coordinate system (origin, matrix rows the X, Y and Z axes;
// X points rearward). A face's place is the mean of its boundary points:
// forward glazing lies ahead of both eyellipse centroids (smaller X), rear
// glazing behind both (larger X), fixed side glazing outboard of both
// (its Y beyond the centroids' Y, on either side) and facing across the
// vehicle (the largest component of its normal is Y). False for no faces,
// a tag that is no object, an area code out of range or an eyellipse the
// host has no data for; a face this host keeps no boundary for (fewer than
// three points) cannot be judged and passes. A session overrides the
// verdict with outputs["HK_ZR_GLAZE_check_glazing_face"] (true or false).
// An armed fault (fault name "HK_ZR_GLAZE_check_glazing_face") answers
// false: the faces count as misplaced.
bool HK_ZR_GLAZE_check_glazing_face(int area, int count, const tag_t* faces, const char* eyellipse,
                                    const double origin[3], const double matrix[9]);

// user: the host's A-pillar obstruction failure message of that number, an
// error dialog titled "A-Pillar Obstruction" with the message's text, or
// "A-pillar obstruction input is incomplete (message N)." for a number the
// host has no text for. An armed fault (fault name
// "HK_ZR_APO_display_failmessage") shows nothing.
void HK_ZR_APO_display_failmessage(int number);
// compute: the eyellipse data moved from absolute coordinates into a
// coordinate system (origin, matrix rows the X, Y and Z axes): centroids
// and line points as points, axis directions as directions.
void ZR_eyllipse_apply_vehicle_csys(ZR_eyellipse_param_s* data, const double origin[3], const double matrix[9]);
// stand-in: whether a limit point of the A-pillar section is one the
// obstruction rule can use with the eye of that standard and eye method,
// the eyellipse data and the percentile (all in the vehicle system). By
// default it is valid when the eyellipse data are valid and the limit point
// lies ahead of the eye (smaller X); a session overrides the verdict with
// outputs["HK_ZR_APO_is_valid_limit_point"] (true or false). An armed fault
// (fault name "HK_ZR_APO_is_valid_limit_point") answers false.
bool HK_ZR_APO_is_valid_limit_point(int standard, int eyeMethod, const ZR_eyellipse_param_s* data, int percentile,
                                    const double eye[3], const double limit[3]);
// stand-in: whether the work part's instance NAME (a bare name or
// "root:NAME:") is satisfied: it exists and its output (or parameter)
// "satisfied" is not False. The module number and the data are the host's
// and are not read. An armed fault (fault name "ZR_is_eyellipse_satisfied")
// makes it answer false.
bool ZR_is_eyellipse_satisfied(const char* instance, int module, void* data);
// stand-in: the names of the work part's satisfied instances of a class,
// in creation order; host memory (each name and the array). Returns 0 or
// an armed fault's code (fault name "ZR_ask_all_rules_satisfied").
[[nodiscard]] int ZR_ask_all_rules_satisfied(const char* ruleClass, int module, int* count, char*** names);

// ---------------------------------------------------------------------------
// Rule values and object references.

// compute: evaluates a rule path ("root:NAME:PARAM:") of the work part to
// its parsed value: a parameter or a rule class's output, lists with their
// items (a plane's "{point(x,y,z),vector(x,y,z)}" gives a list of a point
// and a vector). Returns 0 or the rule engine's error code (620002 no
// instance, 620003 no parameter, 620005 a literal that does not parse).
[[nodiscard]] int KBL_evaluate_rule_to_value(const char* path, KBL_rule_value_t* value);
// compute: the object an item of a rule value stands for: an integer is the
// tag of an object of the session (0 when no object has it), a reference
// ("root:NAME:...") the object it evaluates to. Anything else gives 0 and
// 620004.
[[nodiscard]] int ZR_RL_ask_object_tag(const KBL_rule_value_t& item, tag_t* object);
// compute: the rule-language text that refers to an object: its tag as a
// decimal number (host memory). Returns 0, or 630001 for no object.
[[nodiscard]] int ZR_reference_object(tag_t object, char** text);

// ---------------------------------------------------------------------------
// Features.

// model: a record of a feature being edited, as the host hands one to an
// edit; an object-manager object of the host (deleted with the session or
// by OM_delete_object).
Corvane::FEATURE_RECORD* FREC_create_record(tag_t feature);
// compute: the feature a record was made for, 0 for none.
tag_t FREC_ask_feature(Corvane::FEATURE_RECORD* record);
// compute: whether `feature` comes before the record's feature in the
// model's time order (this host gives out tags in creation order). A null
// record, or one without a feature, passes everything. The option is the
// host's and is not read.
bool MODL_check_eid_time_stamp(Corvane::FEATURE_RECORD* record, tag_t feature, int option);
// stand-in: whether a feature is suppressed: 1 when the session's outputs
// list its name under "SUP_ask_suppress_flag" (a list of feature names),
// else 0. Returns 0 or 630001 for an object that is no feature.
[[nodiscard]] int SUP_ask_suppress_flag(tag_t feature, int* suppressed);
// A set of tags the feature insertion fills with what it touched.
struct TAG_set_s {
  std::vector<tag_t> tags;
};
TAG_set_s* TAG_SET_create();
void TAG_SET_free(TAG_set_s* set);
// stand-in: inserts features into the edited feature's place in the
// feature order. This host keeps no feature order beyond creation order:
// the call only records what it was given and adds the listed features to
// the set. Transcript: {"insert_features": [...], "feature": f, "record": r,
// "option": o}. Returns 0 or an armed fault's code (fault name
// "FREC_insert_feature_no_checking").
[[nodiscard]] int FREC_insert_feature_no_checking(Corvane::FEATURE_RECORD* record, tag_t feature, int count,
                                                  const tag_t* list, int option, TAG_set_s* set);
// compute: the feature that made an object: a feature gives itself, a
// linked curve its linked-curve feature, an object a rule instance made
// (its "children") the instance's feature. 0 and 630001 for none.
[[nodiscard]] int MODL_ask_object_feat(tag_t object, tag_t* feature);
// compute: the feature behind a displayed entity the user points at: the
// entity itself when it is a feature, 0 when it is anything else or no
// object at all.
tag_t MOD_UI_ask_frec_of_disp_entity(tag_t entity);
// user: shows the feature information window of a feature; the display
// type is recorded. Writes "Feature: NAME" and, for a rule instance's
// feature, "Rule instance: NAME" and "Rule class: CLASS" to the listing
// window. Transcript: {"information": name, "type": t}.
void JAX_INFORMATION_display_feature_details(tag_t feature, int type);

// ---------------------------------------------------------------------------
// Linked curves (extracts of a curve of another part into the work part).
//
// A linked curve is a feature object of the work part named
// "LINKED_CURVE(n)" whose `data` holds the source line and the assembly
// context (source, from, to) and whose one child is the linked line: a line
// object of the work part (owner: the feature) with the source's geometry,
// copied without transformation.

// compute: the linked line of an existing extract of `line` in `context`
// (null: no context) in the work part, 0 when there is none. Returns 0.
[[nodiscard]] int DIEDES_UTILS_exist_extract_tag(tag_t line, const XFORM_context_s* context, tag_t* extract);
// model: makes a linked curve of `line` in `context` (null: no context) in
// the work part and returns its linked line. Returns 0, 630001 when the
// line is no object, 630002 without a work part, 630007 for a line whose
// geometry is not finite, or an armed fault's code (fault name
// "PACKAGING_create_linked_curve"), nothing made.
[[nodiscard]] int PACKAGING_create_linked_curve(tag_t line, const XFORM_context_s* context, tag_t* curve);

// ---------------------------------------------------------------------------
// Foreign expressions (expressions of the work part that read an expression
// of another part).

// compute: the name of an expression object (host memory). Returns 0 or
// 630001 for an object that is no expression.
[[nodiscard]] int EXP_ask_variable_name(tag_t expression, char** name);
// compute: the name the host gives a foreign expression: "<part>_<name>"
// with every character that is no letter, digit or '_' made '_', and "_n"
// (smallest n >= 1) added while the work part has an expression of that
// name. Host memory. Returns 0.
[[nodiscard]] int EXP_generate_foreign_name(const char* partDisplayName, const char* variable, char** name);
// model: creates an expression of the work part from "NAME=FORMULA" as
// given (its formula is not evaluated; a foreign formula reads
// "<part>::<name>"), with an expression object so it has a tag. Returns 0,
// 1050004 for a text without '=' or name, 1050003 for a name the work part
// has, 630002 without a work part, or an armed fault's code (fault name
// "EXP_create_system_exp_tag").
[[nodiscard]] int EXP_create_system_exp_tag(const char* text, tag_t* expression);
// stand-in: shows or hides an expression in the host's expression lists.
// This host keeps no visibility: the call is recorded only. Transcript:
// {"expression_visibility": name, "visible": v}. Returns 0 or 630001.
[[nodiscard]] int EXP_set_exp_visibility(tag_t expression, bool visible);

// ---------------------------------------------------------------------------
// Temporary curves.

// A curve the plug-in builds for temporary display: not a model object.
struct ZR_curve_s {
  enum Kind { kLine, kEllipse, kBcurve };
  Kind kind = kLine;
  Kind shape = kLine;  // a B-curve: the shape it was converted from
  double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};  // a line
  double center[3] = {0, 0, 0};                     // an ellipse
  double axis1[3] = {0, 0, 0}, axis2[3] = {0, 0, 0};  // semi-axis vectors
  double startParam = 0.0, endParam = 0.0;
};
typedef ZR_curve_s* ZR_curve_p;

// compute: an ellipse around `center` with the semi-axis vectors `axis1`
// and `axis2`, from parameter `start` to `end` (radians). Returns 0.
[[nodiscard]] int ZR_create_ellipse(const double center[3], const double axis1[3], const double axis2[3], double start,
                                    double end, ZR_curve_p* curve);
// compute: the line between two points. Returns 0.
[[nodiscard]] int ZR_create_line(const double start[3], const double end[3], ZR_curve_p* curve);
// compute: a B-curve copy of a curve (same shape). Returns 0.
[[nodiscard]] int EVC_convert_to_bcurve(const ZR_curve_s* curve, ZR_curve_p* bcurve);
// Releases a curve of the calls above.
void ZR_free_curve(ZR_curve_p curve);
// stand-in: the host's preselection colour (186) and selection colour (36);
// outputs "DISP_ask_preselection_color" / "DISP_ask_selection_color"
// override them.
int DISP_ask_preselection_color();
int DISP_ask_selection_color();
// user: draws curves on the temporary display in a coordinate context
// (CONTEXT_ABSOLUTE or CONTEXT_WORK_PART) and colour until the next
// refresh. Transcript per curve: {"curve": "line"|"ellipse"|"bcurve",
// "shape": ..., "color": c, "context": k, and "start"/"end" of a line or
// "center"/"axis1"/"axis2" of an ellipse}.
void DSS_TEMP_display_curves(const DSS_view_spec_s* view, int count, const ZR_curve_p* curves, int context,
                             int color);
// user: refreshes the graphics window: everything on the temporary display
// goes. Transcript: {"refresh": true}.
void DISP_refresh();
// Display states of HK_DISP_set_display.
enum { HK_DISP_SUPPRESS_DISPLAY = 0, HK_DISP_UNSUPPRESS_DISPLAY = 1 };
// user: switches the graphics display off (what changes is not drawn) or
// on again; switches nest, so the display is on again once every switch off
// has been switched on. Transcript: {"display": "off"} when it goes off and
// {"display": "on"} when it comes back.
void HK_DISP_set_display(int state);
// Whether the graphics display is on.
bool HK_DISP_ask_display();
// user: regenerates the graphics window from the model, so that what an
// update changed is drawn anew; the temporary display goes as with a
// refresh. Transcript: {"regenerate": true}.
void DISP_regenerate_display();
