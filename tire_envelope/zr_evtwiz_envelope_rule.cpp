// The tire envelope rule's parameters declared once: the rows the finish
// writes and the edit reader reads back, the gathering of the wizard's
// inputs into one record, the instance's value text and the writer of the
// child parameters.
#include "tire_envelope/zr_evtwiz_envelope_rule.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/assembly.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/suspension.h"
#include "host/vehicle.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace {

using Inputs = ZR_EVTWIZ_envelope_inputs_s;
using Row = ZR_EVTWIZ_envelope_row;
using tessun::Literal;

// The references of spindle lines go into lists of at most this many.
constexpr std::size_t kSpindlesPerList = 2000;

// ---- template points --------------------------------------------------------

// One parameter of a suspension template: its name and where the record
// holds it (a point, the mirror plane's vector, or a flag).
template <typename Record>
struct TemplateParam {
  // Parameter name, built by the macros below from the kind's prefix and the member's own name, so
  // a renamed record member renames its parameter.
  const char* name;
  // Pointer to the record's three-double member for a point or the mirror-plane vector; null for a
  // flag entry.
  double (Record::*point)[3];
  // Pointer to the record's flag byte; when non-null, the entry is a flag, and addTemplateRows and
  // mapTemplate test this before anything else.
  unsigned char Record::*flag;
};

// String-literal concatenation of the prefix with the stringized member: EVT_PT(R,
// "evt_mac_susp_", ball_joint) gives name "evt_mac_susp_ball_joint" and point &R::ball_joint.
#define EVT_PT(Rec, prefix, field) {prefix #field, &Rec::field, nullptr}
// Same naming as EVT_PT, but only the flag pointer is set, which is what marks the entry as a
// flag.
#define EVT_FLAG(Rec, prefix, field) {prefix #field, nullptr, &Rec::field}

// The MacPherson strut's points, mirror-plane origin, vector and flags, in
// the order they are written.
const std::vector<TemplateParam<sMacpherson_Suspension>>& macParams() {
  using R = sMacpherson_Suspension;
  // Built once on first call. The order is significant: points are numbered by their place among
  // the non-flag, non-vector entries, and addTemplateRows and mapTemplate both count in this
  // order. Reordering moves which templatePoints slot holds which point and which templateFlags
  // slot holds which flag. use_stabilizer_bar, the first flag, lands in templateFlags[0], which
  // settle_inputs and the reader test.
  static const std::vector<TemplateParam<R>> params = {
      EVT_PT(R, "evt_mac_susp_", bottom_of_strut),       EVT_PT(R, "evt_mac_susp_", ball_joint),
      EVT_PT(R, "evt_mac_susp_", outer_drive_joint),     EVT_PT(R, "evt_mac_susp_", inner_drive_joint),
      EVT_PT(R, "evt_mac_susp_", wheel_centerline),      EVT_PT(R, "evt_mac_susp_", tirerod_outer),
      EVT_PT(R, "evt_mac_susp_", tirerod_inner),         EVT_PT(R, "evt_mac_susp_", strut_center),
      EVT_PT(R, "evt_mac_susp_", bushing_front),         EVT_PT(R, "evt_mac_susp_", bushing_rear),
      EVT_PT(R, "evt_mac_susp_", upper_stabilizer_link), EVT_PT(R, "evt_mac_susp_", lower_stabilizer_link),
      EVT_PT(R, "evt_mac_susp_", stabilizer_bushing),    EVT_PT(R, "evt_mac_susp_", opposite_inner_joint),
      EVT_PT(R, "evt_mac_susp_", opposite_bushing),      EVT_PT(R, "evt_mac_susp_", origin_mplane),
      EVT_PT(R, "evt_mac_susp_", vector_mplane),         EVT_FLAG(R, "evt_mac_susp_", use_stabilizer_bar),
      EVT_FLAG(R, "evt_mac_susp_", symmetic_inner_joint), EVT_FLAG(R, "evt_mac_susp_", symmetic_bushing),
  };
  return params;
}

// The short-long arm record, used for template types 1 and 2 alike; the same order rules as the
// MacPherson list apply, and use_stabilizer_bar is again the first flag.
const std::vector<TemplateParam<sShortLongArm_Suspension>>& slaParams() {
  using R = sShortLongArm_Suspension;
  // Built once; entry order fixes the point and flag slots.
  static const std::vector<TemplateParam<R>> params = {
      EVT_PT(R, "evt_sla_susp_", ball_joint_lower),      EVT_PT(R, "evt_sla_susp_", front_bushing_lower),
      EVT_PT(R, "evt_sla_susp_", rear_bushing_lower),    EVT_PT(R, "evt_sla_susp_", ball_joint_upper),
      EVT_PT(R, "evt_sla_susp_", front_bushing_upper),   EVT_PT(R, "evt_sla_susp_", rear_bushing_upper),
      EVT_PT(R, "evt_sla_susp_", lower_shock_center),    EVT_PT(R, "evt_sla_susp_", upper_shock_center),
      EVT_PT(R, "evt_sla_susp_", wheel_centerline),      EVT_PT(R, "evt_sla_susp_", outer_drive_joint),
      EVT_PT(R, "evt_sla_susp_", tirerod_outer),         EVT_PT(R, "evt_sla_susp_", tirerod_inner),
      EVT_PT(R, "evt_sla_susp_", inner_drive_joint),     EVT_PT(R, "evt_sla_susp_", upper_stabilizer_link),
      EVT_PT(R, "evt_sla_susp_", lower_stabilizer_link), EVT_PT(R, "evt_sla_susp_", stabilizer_bushing),
      EVT_PT(R, "evt_sla_susp_", opposite_inner_joint),  EVT_PT(R, "evt_sla_susp_", opposite_bushing),
      EVT_PT(R, "evt_sla_susp_", origin_mplane),         EVT_PT(R, "evt_sla_susp_", vector_mplane),
      EVT_FLAG(R, "evt_sla_susp_", use_stabilizer_bar),  EVT_FLAG(R, "evt_sla_susp_", symmetic_inner_joint),
      EVT_FLAG(R, "evt_sla_susp_", symmetic_bushing),
  };
  return params;
}

// Five-link axle entries: flags are interleaved with points, which is fine because points and
// flags are counted separately. Here templateFlags[0] is symmetic_track_inner, which the
// stabilizer tests never read because they require a MacPherson or short-long arm kind.
const std::vector<TemplateParam<sFiveLinkAxle_Suspension>>& flaParams() {
  using R = sFiveLinkAxle_Suspension;
  // Built once; entry order fixes the point and flag slots.
  static const std::vector<TemplateParam<R>> params = {
      EVT_PT(R, "evt_fla_susp_", front_bushing_lca),     EVT_PT(R, "evt_fla_susp_", rear_bushing_lca),
      EVT_PT(R, "evt_fla_susp_", front_bushing_uca),     EVT_PT(R, "evt_fla_susp_", rear_bushing_uca),
      EVT_PT(R, "evt_fla_susp_", shock_center_lower),    EVT_PT(R, "evt_fla_susp_", shock_center_upper),
      EVT_PT(R, "evt_fla_susp_", bumper_center_lower),   EVT_PT(R, "evt_fla_susp_", bumper_center_upper),
      EVT_PT(R, "evt_fla_susp_", wheel_centerline),      EVT_PT(R, "evt_fla_susp_", track_inner),
      EVT_PT(R, "evt_fla_susp_", opposite_track_inner),  EVT_FLAG(R, "evt_fla_susp_", symmetic_track_inner),
      EVT_PT(R, "evt_fla_susp_", origin_mplane),         EVT_PT(R, "evt_fla_susp_", vector_mplane),
      EVT_FLAG(R, "evt_fla_susp_", symmetic_bumper),     EVT_PT(R, "evt_fla_susp_", opposite_bumper_lower),
      EVT_PT(R, "evt_fla_susp_", opposite_bumper_upper),
  };
  return params;
}

#undef EVT_PT
#undef EVT_FLAG

// True when the name ends in the 13 characters "vector_mplane" and has something before them. For
// example, "evt_sla_susp_vector_mplane" is true, but "evt_sla_susp_origin_mplane" is false and is
// treated as an ordinary point.
bool isVectorParam(const char* name) {
  // Copy so the suffix can be compared with std::string::compare.
  const std::string text = name;
  // The size test keeps the start offset of compare from underflowing on names shorter than the
  // suffix.
  return text.size() > 13 && text.compare(text.size() - 13, 13, "vector_mplane") == 0;
}

// The rows of one template kind: its points, vector and flags held in the
// record's place in the inputs (points by their place in the kind's order,
// the flags in order).
template <typename Record>
void addTemplateRows(std::vector<Row>* rows, const std::vector<TemplateParam<Record>>& params, bool Inputs::*when) {
  // Separate counters for points and flags; the vector consumes neither, so with MacPherson's list
  // the 15 points before origin_mplane fill slots 0..14, origin_mplane takes 15 and the vector
  // goes to templateVector.
  int point = 0, flag = 0;
  // Rows are appended in the kind's own order, after whatever rows are already in the list.
  for (const TemplateParam<Record>& p : params) {
    if (p.flag) {
      const int f = flag++;
      // The lambda captures the flag's slot number by value, so each row reaches its own
      // templateFlags element through the returned reference. `when` is the kind's condition, so
      // the row is written only for that template kind.
      rows->push_back(Row::held(p.name, Literal::kFlagUpper, [f](Inputs& d) -> bool& { return d.templateFlags[f]; },
                                when));
    } else if (isVectorParam(p.name)) {
      // Every kind's vector row uses the single templateVector member; this works because the
      // kinds' conditions exclude one another.
      rows->push_back(Row(p.name, Literal::kVector, &Inputs::templateVector, when));
    } else {
      // Captures the point's slot by value; the accessor returns a reference to that three-double
      // slot in templatePoints.
      const int i = point++;
      rows->push_back(Row::held(p.name, Literal::kPointLower,
                                [i](Inputs& d) -> double(&)[3] { return d.templatePoints[i]; }, when));
    }
  }
}

// Copies a template record's values into the inputs' places, the points
// and the vector mapped into the vehicle coordinate system; `back` maps the
// other way, from the inputs into the record.
template <typename Record>
void mapTemplate(const std::vector<TemplateParam<Record>>& params, Record* record, Inputs* d, const double origin[3],
                 const double matrix[9], bool back) {
  // Counts exactly as addTemplateRows does, so a point mapped here lands in the same slot its row
  // writes and reads.
  int point = 0, flag = 0;
  for (const TemplateParam<Record>& p : params) {
    // Flags are copied as they are, with no coordinate mapping.
    if (p.flag) {
      // Backwards: any true input flag is stored as 1 and false as 0 in the record's byte.
      if (back)
        record->*p.flag = d->templateFlags[flag] ? 1 : 0;
      else
        d->templateFlags[flag] = (record->*p.flag) != 0;
      ++flag;
      continue;
    }
    // The vector uses templateVector and does not advance the point counter, matching the slots
    // addTemplateRows gave out.
    const bool vector = isVectorParam(p.name);
    // Forwards, `inputs` receives the record's value; backwards, it is the source.
    double* inputs = vector ? d->templateVector : d->templatePoints[point++];
    double* held = record->*p.point;
    // Forwards, the vector takes only the matrix; no origin is subtracted.
    if (!back && vector) ZR_map_vector_abs2csys(matrix, held, inputs);
    // Forwards, each point is taken from absolute coordinates into the vehicle system given by
    // origin and matrix.
    if (!back && !vector) ZR_map_point_abs2csys(origin, matrix, held, inputs);
    // A vector maps as a point of a system at the origin would.
    static const double kAtOrigin[3] = {0.0, 0.0, 0.0};
    // Backwards, both points and vectors use the point mapping from the vehicle system to absolute
    // coordinates; for the vector, the zero origin drops the translation so only the rotation
    // applies.
    if (back) ZR_map_point_csys2abs(vector ? kAtOrigin : origin, matrix, inputs, held);
  }
}

// ---- list literals ----------------------------------------------------------

std::string objectList(const std::vector<tag_t>& tags) {
  // Each tag becomes its rule reference, joined by ", " inside "{ " and " }". Two tags give "{ r1,
  // r2 }"; an empty vector gives "{  }" with two blanks.
  std::vector<std::string> references;
  for (tag_t t : tags) references.push_back(tessun::ruleReference(t));
  std::string text = "{ ";
  for (std::size_t i = 0; i < references.size(); ++i) text += (i ? ", " : "") + references[i];
  return text + " }";
}

// Writes the values two at a time. {1, 2, 3, 4} gives "{1, 2,3, 4}": a comma without blank between
// pairs, and ", " inside a pair. An odd last value is left out, so {1, 2, 3} gives "{1, 2}".
std::string numberPairs(const std::vector<double>& values) {
  std::string text = "{";
  // The test `i + 1 < size` rather than `i < size - 1` keeps an empty vector from wrapping the
  // unsigned size, and also stops before an unpaired last value.
  for (std::size_t i = 0; i + 1 < values.size(); i += 2)
    text += (i ? "," : "") + tessun::ruleNumber(values[i]) + ", " + tessun::ruleNumber(values[i + 1]);
  return text + "}";
}

// Plain comma-separated list with no blanks: {1, 2} gives "{1,2}" and an empty vector gives "{}".
std::string numberList(const std::vector<double>& values) {
  std::string text = "{";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + tessun::ruleNumber(values[i]);
  return text + "}";
}

// Each source turns one input into the RuleValue its row writes, here built from the list text;
// the row's literal kind is kText, so the text goes out as it is.
tessun::RuleValue tireObjsList(const Inputs& d) { return objectList(d.tireObjs); }
// The single plane tag is wrapped in a one-element list so it is written as an object list like
// the others.
tessun::RuleValue intPlaneList(const Inputs& d) { return objectList({d.intPlane}); }
tessun::RuleValue profileCurvesList(const Inputs& d) { return objectList(d.profileCurves); }
// The tire coordinate system is likewise written as a list of one reference.
tessun::RuleValue tireCsysList(const Inputs& d) { return objectList({d.tireCsys}); }
tessun::RuleValue spinLinesList(const Inputs& d) { return objectList(d.spinLines); }
tessun::RuleValue centerLinesList(const Inputs& d) { return objectList(d.centerLineCurves); }
tessun::RuleValue rightLinesList(const Inputs& d) { return objectList(d.rightLineCurves); }
// The driver's x/y values are stored flat and written as pairs; see numberPairs.
tessun::RuleValue xyValuesList(const Inputs& d) { return numberPairs(d.xyValues); }
tessun::RuleValue compObjsList(const Inputs& d) { return objectList(d.compObjs); }
tessun::RuleValue solidObjsList(const Inputs& d) { return objectList(d.solidObjs); }
// The zone offsets are a plain number list, written without pairing.
tessun::RuleValue zoneOffsetsList(const Inputs& d) { return numberList(d.zoneOffsets); }
// The spindle lists are written by the writer itself (several lists of
// numbered names); the row stands for them in the order.
tessun::RuleValue spindlesStandIn(const Inputs&) { return std::string(); }

// Parameters that hold a file path or a part name: written through the
// host's conversion under product-data management.
bool isPathParameter(const std::string& name) {
  // Exact name matches only. "motion_file" covers all three rows of that name, which are written
  // from spindleFile or motionFile.
  static const char* const kPaths[] = {"motion_file", "evt_part_step_studypartname", "evt_part_step_masterpart",
                                       "evt_profile_step_profilepart", "evt_tirebody_step_tirepartname"};
  for (const char* p : kPaths)
    if (name == p) return true;
  return false;
}

// The rows in the order they are written. Each Row pairs a parameter name and literal kind with
// its source (an Inputs member or a list function) and the Inputs flag that decides whether it is
// written. The three "motion_file" rows (spindleFileMotion for option 0, spinLinesMotion for
// option 1, driver for options 2 to 4) and the two "evt_motion_group_templatetype" rows
// (scenarioFiveLink for option 2, templateMotion for option 3) have conditions that exclude one
// another, so at most one of each name is written.
std::vector<Row> makeEnvelopeRows() {
  using L = Literal;
  using D = Inputs;
  std::vector<Row> r = {
      Row("evt_wel_group_motionenvelope", L::kFlagUpper, &D::motionEnvelope, &D::motion),
      Row("evt_wel_group_clearancebrowser", L::kFlagUpper, &D::clearanceBrowser, &D::motion),
      Row("evt_study_group_partoption", L::kInteger, &D::partOption, &D::motion),
      Row("evt_part_step_studypartunit", L::kInteger, &D::studyPartUnit, &D::studyPartRows),
      Row("evt_part_step_studypartname", L::kString, &D::studyPart, &D::studyPartRows),
      Row("evt_part_step_masterpart", L::kString, &D::masterPart, &D::studyPartRows),
      Row("evt_obj_group_definition", L::kInteger, &D::definition, &D::motion),
      Row("evt_profile_step_profileoption", L::kInteger, &D::profileOption, &D::profile),
      Row("evt_profile_step_profilepart", L::kString, &D::profilePart, &D::profileFromPart),
      Row("evt_profile_step_selindex", L::kInteger, &D::profileSelIndex, &D::profileFromPart),
      Row("evt_wheel_step_rimoption", L::kInteger, &D::rimOption, &D::profile),
      Row("rim_diameter", L::kNumber, &D::rimDiameter, &D::profile),
      Row("mirror_flag", L::kFlagUpper, &D::rimMirror, &D::profile),
      Row("evt_object_step_objfilter", L::kInteger, &D::objFilter, &D::bodies),
      Row("evt_obj_group_tireobjs", L::kText, tireObjsList, &D::hasTireObjs),
      Row("evt_csys_step_intplane", L::kText, intPlaneList, &D::hasIntPlane),
      Row("evt_obj_group_profilecurves", L::kText, profileCurvesList, &D::hasProfileCurves),
      Row("wheel_cl_offset", L::kNumber, &D::wheelOffset, &D::motion),
      Row("evt_obj_group_tirecsys", L::kText, tireCsysList, &D::hasTireCsys),
      Row("evt_motion_group_motionoption", L::kInteger, &D::motionOption, &D::motion),
      // An existing spindle file.
      Row("motion_file", L::kString, &D::spindleFile, &D::spindleFileMotion),
      Row("evt_motion_group_spindles", L::kText, spindlesStandIn, &D::hasSpindles),
      // Spindle lines.
      Row("evt_spinlines_step_spindle", L::kString, &D::spindleDesignHandle, &D::spinLinesMotion),
      Row("evt_spinlines_step_wheelend", L::kInteger, &D::wheelEnd, &D::spinLinesMotion),
      Row("evt_spinlines_step_spinlines", L::kText, spinLinesList, &D::hasSpinLines),
      Row("motion_file", L::kString, &D::motionFile, &D::spinLinesMotion),
      // A scenario model.
      Row("evt_spindle_step_spindle", L::kString, &D::spindleHandle, &D::scenarioMotion),
      Row("evt_choose_step_selindex1", L::kInteger, &D::selIndex1, &D::scenarioMotion),
      Row("evt_choose_step_selindex2", L::kInteger, &D::selIndex2, &D::scenarioMotion),
      Row("evt_motion_group_templatetype", L::kInteger, &D::templateType, &D::scenarioFiveLink),
      // A suspension template.
      Row("evt_motion_group_templatetype", L::kInteger, &D::templateType, &D::templateMotion),
      Row("evt_motion_group_savescen_template", L::kFlagUpper, &D::scenarioSave, &D::templateMotion),
  };
  // The template kinds' rows go between the template-type rows and the stabilizer rows. Their
  // conditions (macpherson, shortLongArm, fiveLinkTemplate) come from disjoint template types, so
  // at most one kind's rows pass.
  addTemplateRows(&r, macParams(), &D::macpherson);
  addTemplateRows(&r, slaParams(), &D::shortLongArm);
  addTemplateRows(&r, flaParams(), &D::fiveLinkTemplate);
  // Everything from the stabilizer curves to the zone offsets. kFirstClearanceRow marks where the
  // writer switches from the motion part to the clearance part, so the clearance rows must stay
  // last and begin with that name.
  const std::vector<Row> rest = {
      Row("evt_stabilizer_step_centerlinecurves", L::kText, centerLinesList, &D::hasCenterLines),
      Row("evt_stabilizer_step_rightlinecurves", L::kText, rightLinesList, &D::hasRightLines),
      // The driver block of a scenario, a template or a motion path object.
      Row("motion_file", L::kString, &D::motionFile, &D::driver),
      Row("evt_motion_group_scenarioname", L::kString, &D::scenarioName, &D::driver),
      Row("evt_selection_step_selindex", L::kInteger, &D::selectionIndex, &D::driver),
      Row("evt_selection_step_itemname", L::kString, &D::itemName, &D::scenarioDriver),
      Row("evt_driver_step_rollangle", L::kNumber, &D::rollAngle, &D::fiveLink),
      Row("evt_driver_step_jounce", L::kNumber, &D::shockJounce, &D::fiveLink),
      Row("evt_driver_step_rebound", L::kNumber, &D::shockRebound, &D::fiveLink),
      Row("evt_driver_step_steps", L::kInteger, &D::shockSteps, &D::fiveLink),
      Row("evt_driver_step_graphno", L::kInteger, &D::graphNo, &D::twoDrivers),
      Row("evt_driver_step_steerjointname", L::kString, &D::steeringJointName, &D::twoDrivers),
      Row("evt_driver_step_joucejointname", L::kString, &D::jouceJointName, &D::twoDrivers),
      Row("evt_driver_step_x_y", L::kFlagUpper, &D::xToY, &D::twoDrivers),
      Row("evt_driver_step_steeringsteps", L::kInteger, &D::steeringSteps, &D::twoDrivers),
      Row("evt_driver_step_steeringupper", L::kNumber, &D::steeringUpper, &D::twoDrivers),
      Row("evt_driver_step_steeringlower", L::kNumber, &D::steeringLower, &D::twoDrivers),
      Row("evt_driver_step_joucesteps", L::kInteger, &D::jouceSteps, &D::jouceStepsRow),
      Row("evt_driver_step_jouceupper", L::kNumber, &D::jouceUpper, &D::twoDrivers),
      Row("evt_driver_step_joucelower", L::kNumber, &D::jouceLower, &D::twoDrivers),
      Row("evt_driver_step_location_a", L::kNumber, &D::locationA, &D::graph4),
      Row("evt_driver_step_location_b", L::kNumber, &D::locationB, &D::graph4),
      Row("evt_driver_step_locpercent", L::kNumber, &D::locPercent, &D::notGraph4),
      Row("evt_driver_step_sketch", L::kString, &D::sketchHandle, &D::graph5),
      Row("evt_driver_step_spindlepoint", L::kPointLower, &D::spindlePoint, &D::driver),
      Row("evt_driver_step_wheelpoint", L::kPointLower, &D::wheelPoint, &D::driver),
      Row("evt_driver_step_xy_value", L::kText, xyValuesList, &D::hasXyValues),
      // Envelope options and the finish.
      Row("concav_sens", L::kNumber, &D::concavSens, &D::motion),
      Row("radial_angstart", L::kNumber, &D::angleStart, &D::motion),
      Row("radial_angend", L::kNumber, &D::angleEnd, &D::motion),
      Row("envelope_offset", L::kFlagUpper, &D::envelopeOffset, &D::motion),
      Row("customer_offset", L::kFlagUpper, &D::customerOffset, &D::motion),
      Row("evt_offset_step_offsetleft", L::kNumber, &D::offsetLeft, &D::motion),
      Row("evt_offset_step_offsetup", L::kNumber, &D::offsetUp, &D::motion),
      Row("evt_offset_step_offsetright", L::kNumber, &D::offsetRight, &D::motion),
      Row("evt_offset_step_offsetbottom", L::kNumber, &D::offsetBottom, &D::motion),
      Row("evt_offset_step_offsetinboard", L::kNumber, &D::offsetInboard, &D::motion),
      Row("evt_offset_step_offsetoutboard", L::kNumber, &D::offsetOutboard, &D::motion),
      Row("evt_finish_step_outputlistwin", L::kFlagUpper, &D::outputListWin, &D::motion),
      // The clearance browser.
      Row("evt_analysis_group_newtirebody", L::kFlagUpper, &D::newTireBody, &D::clearance),
      Row("evt_analysis_group_movinghandler", L::kString, &D::movingHandler, &D::hasMovingHandler),
      Row("evt_tirebody_step_tirepartname", L::kString, &D::tirePartName, &D::tireBodyPart),
      Row("evt_clearance_group_compobjs", L::kText, compObjsList, &D::hasCompObjs),
      Row("evt_clearance_group_solidobjs", L::kText, solidObjsList, &D::hasSolidObjs),
      Row("evt_clearance_step_clrfilter", L::kInteger, &D::clrFilter, &D::clearance),
      Row("evt_zone_step_zone_offset", L::kText, zoneOffsetsList, &D::hasZoneOffsets),
  };
  // Appended after the template rows so the overall order is motion, template, driver, options,
  // clearance.
  r.insert(r.end(), rest.begin(), rest.end());
  return r;
}

// The first clearance row: the rows before it are the motion envelope's.
constexpr const char* kFirstClearanceRow = "evt_analysis_group_newtirebody";

// Calls an ask method that hands back a count and an array, copies the array into a vector and
// frees it with SM_free. A null array or a count of zero or less gives an empty vector.
template <typename Owner>
std::vector<tag_t> tagsOf(Owner* owner, void (Owner::*ask)(int*, tag_t**)) {
  int count = 0;
  tag_t* tags = nullptr;
  (owner->*ask)(&count, &tags);
  // The guard keeps a null pointer or a negative count from forming a bad range.
  std::vector<tag_t> out(tags, tags + (tags && count > 0 ? count : 0));
  // Freed after copying, whatever the count was.
  SM_free(tags);
  return out;
}

// Calls an ask method that hands back an allocated C string and returns a copy; null gives "". The
// host string is freed after copying.
template <typename Owner>
std::string textOf(Owner* owner, void (Owner::*ask)(char**)) {
  char* text = nullptr;
  (owner->*ask)(&text);
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

// Looks up a wizard group by index and casts it to the expected class; a group of another class
// gives null through dynamic_cast.
template <class T>
T* ruleGroup(Corvane::ZR_EVTWIZ_app* app, int group) {
  return dynamic_cast<T*>(app->getGroupAtIndex(group));
}

// Looks up step `step` of group `group`; a missing group or a step of another class gives null.
template <class T>
T* ruleStep(Corvane::ZR_EVTWIZ_app* app, int group, int step) {
  Corvane::WIZARD_step_group* g = app->getGroupAtIndex(group);
  return g ? dynamic_cast<T*>(g->getStepAtIndex(step)) : nullptr;
}

// Creates one child parameter; a non-zero result is the finish's failure.
void createParameter(const std::string& parent, const char* name, const char* parameterClass,
                     const std::string& value) {
  // Creates the child parameter under `parent` with the given class and literal value; any
  // non-zero status is raised through ERROR_raise, so the remaining parameters are not written.
  if (int rc = ZR_RL_create_rule_no_update(parent.c_str(), name, parameterClass, value.c_str(), nullptr))
    ERROR_raise(rc);
}

}  // namespace

// Built once on first call and kept for the program's life, so the writer, the reader and the
// template-point scan in the reader all walk the same list in the same order.
const std::vector<ZR_EVTWIZ_envelope_row>& ZR_EVTWIZ_envelope_rows() {
  static const std::vector<Row> rows = makeEnvelopeRows();
  return rows;
}

// Two names are always given a list class and the clearance filter an integer class, whatever
// their literal kind; these class texts differ from the general ones below in the capital
// "Modifiable". For other names the class follows the literal kind; kText, kExpression and any
// kind not in the switch fall to the list class. For example, ("rim_diameter", kNumber) gives
// "number parameter modifiable".
const char* ZR_EVTWIZ_parameter_class(const char* name, Literal literal) {
  const std::string n = name;
  // Checked before the switch, so these names' literal kind has no effect on their class.
  if (n == "evt_driver_step_xy_value" || n == "evt_zone_step_zone_offset") return "list parameter Modifiable";
  if (n == "evt_clearance_step_clrfilter") return "integer parameter Modifiable";
  switch (literal) {
    case Literal::kInteger:
      return "integer parameter modifiable";
    case Literal::kNumber:
      return "number parameter modifiable";
    case Literal::kFlagLower:
    case Literal::kFlagTitle:
    case Literal::kFlagUpper:
      return "boolean parameter modifiable";
    case Literal::kString:
      return "string parameter modifiable";
    case Literal::kPointLower:
    case Literal::kPointTitle:
      return "point parameter modifiable";
    case Literal::kVector:
      return "vector parameter modifiable";
    case Literal::kText:
    case Literal::kExpression:
      break;
  }
  return "list parameter modifiable";
}

// Recomputes every row condition from the raw inputs. Each condition is a conjunction with its
// parent (bodies and profile under motion, hasTireObjs under bodies, and so on), so switching a
// branch off switches off everything beneath it. It must run after any raw value changes and
// before row conditions are tested. For example, motionEnvelope true, motionOption 3 and
// templateType 1 give templateMotion and shortLongArm true, macpherson and fiveLinkTemplate false,
// driver true, fiveLink false and twoDrivers true.
void ZR_EVTWIZ_settle_inputs(ZR_EVTWIZ_envelope_inputs_s* d) {
  // The motion part depends only on the welcome group's motion-envelope flag; the clearance part
  // below is independent of it.
  d->motion = d->motionEnvelope;
  // The study part's rows need a non-zero part option as well as the motion part.
  d->studyPartRows = d->motion && d->partOption != 0;
  // definition != 0 selects the profile and wheel branch; definition == 0 selects the bodies
  // branch on the next lines, so exactly one of them holds while motion is on.
  d->profile = d->motion && d->definition != 0;
  d->profileFromPart = d->profile && d->profileOption != 0;
  d->bodies = d->motion && d->definition == 0;
  // List rows also need a non-empty list, so an empty selection writes no parameter at all.
  d->hasTireObjs = d->bodies && !d->tireObjs.empty();
  d->hasIntPlane = d->bodies && d->intPlane != NULL_TAG;
  d->hasProfileCurves = d->motion && !d->profileCurves.empty();
  d->hasTireCsys = d->motion && d->tireCsys != NULL_TAG;
  // motionOption picks the motion kind: 0 a spindle file, 1 spindle lines, 2 a scenario, 3 a
  // suspension template; 4 turns on only the driver block below.
  const int option = d->motionOption;
  d->spindleFileMotion = d->motion && option == 0;
  d->hasSpindles = d->spindleFileMotion && !d->spindles.empty();
  d->spinLinesMotion = d->motion && option == 1;
  d->hasSpinLines = d->spinLinesMotion && !d->spinLines.empty();
  d->scenarioMotion = d->motion && option == 2;
  // The scenario's template-type row is written only when the scenario is a five-link axle (type
  // 3).
  d->scenarioFiveLink = d->scenarioMotion && d->templateType == 3;
  d->templateMotion = d->motion && option == 3;
  d->macpherson = d->templateMotion && d->templateType == 0;
  // Types 1 and 2 share the short-long arm record and rows.
  d->shortLongArm = d->templateMotion && (d->templateType == 1 || d->templateType == 2);
  d->fiveLinkTemplate = d->templateMotion && d->templateType == 3;
  // The stabilizer bar's flag is the template's first flag.
  const bool stabilizer = (d->macpherson || d->shortLongArm) && d->templateFlags[0];
  d->hasCenterLines = stabilizer && !d->centerLineCurves.empty();
  d->hasRightLines = stabilizer && !d->rightLineCurves.empty();
  // The driver block applies to options 2, 3 and 4.
  d->driver = d->motion && (option == 2 || option == 3 || option == 4);
  d->scenarioDriver = d->driver && option == 2;
  // The five-link driver rows replace the two-driver rows only for a scenario or template of type
  // 3; option 4 always uses two drivers, whatever the template type.
  d->fiveLink = d->driver && (option == 2 || option == 3) && d->templateType == 3;
  d->twoDrivers = d->driver && !d->fiveLink;
  // Graph 6 writes no jounce steps; the reader copies the steering steps into them instead.
  d->jouceStepsRow = d->twoDrivers && d->graphNo != 6;
  d->graph4 = d->twoDrivers && d->graphNo == 4;
  // Graph 4 writes locations A and B; every other graph writes the location percentage.
  d->notGraph4 = d->twoDrivers && d->graphNo != 4;
  d->graph5 = d->twoDrivers && d->graphNo == 5;
  d->hasXyValues = d->twoDrivers && !d->xyValues.empty();
  // The clearance part follows only the clearance-browser flag, independent of the motion part.
  d->clearance = d->clearanceBrowser;
  d->hasMovingHandler = d->clearance && !d->movingHandler.empty();
  d->tireBodyPart = d->clearance && d->newTireBody;
  d->hasCompObjs = d->clearance && !d->compObjs.empty();
  d->hasSolidObjs = d->clearance && !d->solidObjs.empty();
  d->hasZoneOffsets = d->clearance && !d->zoneOffsets.empty();
}

// Reads the wizard's groups and steps by fixed (group, step) indices into the inputs record, then
// settles the row conditions. Every value is read whatever branch is active; the conditions alone
// decide what the writer uses. The indices must match the wizard's layout and the reader's use of
// the same indices.
void ZR_EVTWIZ_gather_inputs(Corvane::ZR_EVTWIZ_app* app, ZR_EVTWIZ_envelope_inputs_s* d) {
  using namespace Corvane;
  auto* welcome = ruleGroup<ZR_EVTWIZ_wel_group>(app, 0);
  auto* study = ruleGroup<ZR_EVTWIZ_study_group>(app, 1);
  auto* object = ruleGroup<ZR_EVTWIZ_obj_group>(app, 2);
  auto* motion = ruleGroup<ZR_EVTWIZ_motion_group>(app, 3);
  auto* body = ruleGroup<ZR_EVTWIZ_analysis_group>(app, 5);
  auto* clearance = ruleGroup<ZR_EVTWIZ_clearance_group>(app, 6);
  // The two top-level choices come first; they gate everything else in settle_inputs.
  d->motionEnvelope = welcome->askMotionEnvelope();
  d->clearanceBrowser = welcome->askClearanceBrowser();
  int count = 0;
  char** lines = nullptr;
  // The comment comes as an array of host strings; each string and the array are freed below.
  welcome->askComment(&count, &lines);
  d->comment.clear();
  // Each stored line is split at line feeds. "a\nb" gives "a" and "b"; "a\n" gives "a" and an
  // empty last line.
  for (int i = 0; i < count; ++i) {
    // A stored line may still hold line feeds: each part is a line.
    std::string line = lines[i] ? lines[i] : "";
    std::size_t start = 0;
    // `end` marks each line feed in turn, and start moves past it.
    for (std::size_t end; (end = line.find('\n', start)) != std::string::npos; start = end + 1)
      d->comment.push_back(line.substr(start, end - start));
    // The text after the last line feed, or the whole line when there is none, is always added.
    d->comment.push_back(line.substr(start));
    // Each element is freed after its parts are copied, then the array itself.
    SM_free(lines[i]);
  }
  SM_free(lines);
  d->partOption = study->askPartOption();
  // The study part step is (1, 0); its master-part step is (1, 1).
  auto* partStep = ruleStep<ZR_EVTWIZ_part_step>(app, 1, 0);
  d->studyPartUnit = partStep->askStudyPartUnit();
  d->studyPart = textOf(partStep, &ZR_EVTWIZ_part_step::askStudyPart);
  d->masterPart = textOf(ruleStep<ZR_EVTWIZ_master_step>(app, 1, 1), &ZR_EVTWIZ_master_step::askMasterPart);
  d->definition = object->askDefinition();
  // Profile step (2, 3) and wheel step (2, 4) serve the definition != 0 branch; object step (2, 1)
  // and csys step (2, 2) serve the bodies branch.
  auto* profileStep = ruleStep<ZR_EVTWIZ_profile_step>(app, 2, 3);
  d->profileOption = profileStep->askProfileOption();
  d->profilePart = textOf(profileStep, &ZR_EVTWIZ_profile_step::askProfilePart);
  d->profileSelIndex = profileStep->askSelIndex();
  auto* wheel = ruleStep<ZR_EVTWIZ_wheel_step>(app, 2, 4);
  d->rimOption = wheel->askRimOption();
  d->rimDiameter = wheel->askRimDiameter();
  d->rimMirror = wheel->askRimMirror();
  d->objFilter = ruleStep<ZR_EVTWIZ_object_step>(app, 2, 1)->askObjFilter();
  d->tireObjs = tagsOf(object, &ZR_EVTWIZ_obj_group::askTireObjs);
  d->intPlane = ruleStep<ZR_EVTWIZ_csys_step>(app, 2, 2)->askIntPlane();
  d->profileCurves = tagsOf(object, &ZR_EVTWIZ_obj_group::askProfileCurves);
  d->wheelOffset = object->askWheelOffset();
  d->tireCsys = object->askTireCSYS();

  // The motion group's option decides which of the motion values below are written.
  d->motionOption = motion->askMotionOption();
  auto* selection = ruleStep<ZR_EVTWIZ_selection_step>(app, 3, 1);
  // The spindle file comes from the selection step and the motion file from the motion group; they
  // are separate inputs written under the same "motion_file" name by different rows.
  d->spindleFile = textOf(selection, &ZR_EVTWIZ_selection_step::askSpindleFile);
  d->motionFile = textOf(motion, &ZR_EVTWIZ_motion_group::askMotionFile);
  d->spindles = tagsOf(motion, &ZR_EVTWIZ_motion_group::askSpindles);
  // The spindle-lines step is (3, 8), the spindle step (3, 6), the choose step (3, 7).
  auto* spinLines = ruleStep<ZR_EVTWIZ_spinlines_step>(app, 3, 8);
  d->spindleDesignHandle = textOf(spinLines, &ZR_EVTWIZ_spinlines_step::askSpindleDesignHandle);
  d->wheelEnd = spinLines->askWheelEnd();
  d->spinLines = tagsOf(spinLines, &ZR_EVTWIZ_spinlines_step::askSpinLines);
  d->spindleHandle = textOf(ruleStep<ZR_EVTWIZ_spindle_step>(app, 3, 6), &ZR_EVTWIZ_spindle_step::askSpindleHandle);
  auto* choose = ruleStep<ZR_EVTWIZ_choose_step>(app, 3, 7);
  d->selIndex1 = choose->askSelIndex1();
  d->selIndex2 = choose->askSelIndex2();
  // The template type is read here so the template record below can be chosen.
  d->templateType = motion->askTemplateType();
  d->scenarioSave = motion->askScenarioSave();
  // The application's own vehicle coordinate system (the running one's).
  double origin[3], matrix[9];
  // The origin and 3x3 matrix of the vehicle coordinate system, used to express template points in
  // it.
  app->askVehicleCsys(origin, matrix);
  // Only the record of the current template type is mapped, whatever the motion option; types 1
  // and 2 share the short-long arm record.
  if (d->templateType == 0) mapTemplate(macParams(), ZR_EVTWIZ_ask_macpherson(), d, origin, matrix, false);
  if (d->templateType == 1 || d->templateType == 2)
    mapTemplate(slaParams(), ZR_EVTWIZ_ask_sla(), d, origin, matrix, false);
  if (d->templateType == 3) mapTemplate(flaParams(), ZR_EVTWIZ_ask_fivelink(), d, origin, matrix, false);
  // The stabilizer step is (3, 5); its curves are read whatever the template flags.
  auto* stabilizer = ruleStep<ZR_EVTWIZ_stabilizer_step>(app, 3, 5);
  d->centerLineCurves = tagsOf(stabilizer, &ZR_EVTWIZ_stabilizer_step::askCenterLineCurves);
  d->rightLineCurves = tagsOf(stabilizer, &ZR_EVTWIZ_stabilizer_step::askRightLineCurves);
  d->scenarioName = textOf(motion, &ZR_EVTWIZ_motion_group::askScenarioName);
  d->selectionIndex = selection->askSelIndex();
  d->itemName = textOf(selection, &ZR_EVTWIZ_selection_step::askItemName);
  // The driver step is (3, 9).
  auto* driver = ruleStep<ZR_EVTWIZ_driver_step>(app, 3, 9);
  d->rollAngle = driver->askRollAngle();
  // The five-link shock values: jounce, rebound and steps in one call.
  driver->askShockDriver(&d->shockJounce, &d->shockRebound, &d->shockSteps);
  d->graphNo = driver->askGraphNo();
  d->steeringJointName = textOf(driver, &ZR_EVTWIZ_driver_step::askSteeringJointName);
  d->jouceJointName = textOf(driver, &ZR_EVTWIZ_driver_step::askJouceJointName);
  d->xToY = driver->askXtoY();
  // The steering and jounce ranges each come as upper, lower and steps.
  driver->askSteering(&d->steeringUpper, &d->steeringLower, &d->steeringSteps);
  driver->askJouce(&d->jouceUpper, &d->jouceLower, &d->jouceSteps);
  d->locationA = driver->askLocationA();
  d->locationB = driver->askLocationB();
  d->locPercent = driver->askLocPercent();
  d->sketchHandle = textOf(driver, &ZR_EVTWIZ_driver_step::askSketchHandle);
  // The module's motion results supply the points and the x/y table.
  const ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  // Both points are copied coordinate by coordinate.
  for (int k = 0; k < 3; ++k) {
    d->spindlePoint[k] = results->spindle_point[k];
    d->wheelPoint[k] = results->wheel_point[k];
  }
  d->xyValues.clear();
  // Both value arrays must be present and the count positive; otherwise xyValues stays empty and
  // its row is not written.
  if (results->count > 0 && results->values1 && results->values2)
    for (int i = 0; i < results->count; ++i) {
      // For a count of 3 and a graph other than 6: v1[0], v2[0], v1[1], v2[1], v1[2], v2[2].
      d->xyValues.push_back(results->values1[i]);
      // Driver graph 6 moves the second driver once: its first value holds
      // for every position.
      d->xyValues.push_back(d->graphNo == 6 ? results->values2[0] : results->values2[i]);
    }

  // The envelope options are in group 4: smooth step 0, angle step 1, offset step 2.
  d->concavSens = ruleStep<ZR_EVTWIZ_smooth_step>(app, 4, 0)->askConCavSensi();
  auto* angles = ruleStep<ZR_EVTWIZ_angle_step>(app, 4, 1);
  d->angleStart = angles->askStartAngle();
  d->angleEnd = angles->askEndAngle();
  auto* offsets = ruleStep<ZR_EVTWIZ_offset_step>(app, 4, 2);
  d->envelopeOffset = offsets->askEnvelopeOffset();
  d->customerOffset = offsets->askCustomerOffset();
  // The six offsets come in the order left, up, right, bottom, inboard, outboard.
  offsets->askOffset(&d->offsetLeft, &d->offsetUp, &d->offsetRight, &d->offsetBottom, &d->offsetInboard,
                     &d->offsetOutboard);
  // The finish step is (7, 0).
  d->outputListWin = ruleStep<ZR_EVTWIZ_finish_step>(app, 7, 0)->askOutputListWin();

  // The analysis group (5) holds the tire-body choice and the moving component.
  d->newTireBody = body->askNewTireBody();
  // Cleared first so a handle from an earlier gather does not survive when the test below fails.
  d->movingHandler.clear();
  const tag_t moving = body->askMovingCompInstTag();
  // A moving component counts only when the tire is defined by profile (definition != 0), or when
  // the last tire object is an assembly occurrence; the reader applies the same test.
  if (moving != NULL_TAG &&
      (d->definition != 0 || (!d->tireObjs.empty() && HK_ASSEM_is_occurrence(d->tireObjs.back())))) {
    char* handle = nullptr;
    // The handle is taken of the part occurrence of the component instance; the reader turns it
    // back into an instance.
    const int rc = ZR_ask_tag_handle(HK_ASSEM_ask_part_occ_of_inst(moving), &handle);
    // The host string is held before the status is checked.
    tessun::HostString held(handle);
    if (rc) ERROR_raise(rc);
    // A null handle with a zero status gives an empty handle, and its row is then not written.
    d->movingHandler = handle ? handle : "";
  }
  // The tire-body step is (5, 0).
  d->tirePartName = textOf(ruleStep<ZR_EVTWIZ_tirebody_step>(app, 5, 0), &ZR_EVTWIZ_tirebody_step::askTireFilename);
  d->compObjs = tagsOf(clearance, &ZR_EVTWIZ_clearance_group::askCompObjs);
  d->solidObjs = tagsOf(clearance, &ZR_EVTWIZ_clearance_group::askSolidObjs);
  // Group 6 holds the clearance step (6, 0) and the zone step (6, 1).
  d->clrFilter = ruleStep<ZR_EVTWIZ_clearance_step>(app, 6, 0)->askClrObjFilter();
  // The counter from the comment is reused for the zone offsets.
  count = 0;
  double* zones = nullptr;
  ruleStep<ZR_EVTWIZ_zone_step>(app, 6, 1)->askClearanceZoneOffset(&count, &zones);
  // A null array or a count of zero or less gives no offsets.
  d->zoneOffsets.assign(zones, zones + (zones && count > 0 ? count : 0));
  SM_free(zones);
  // Settled last so the row conditions agree with everything gathered above.
  ZR_EVTWIZ_settle_inputs(d);
}

// Reads the layer numbers and two tolerances from the host's defaults. units == 2 counts as inch:
// the inch starting values are set first, then the "_EU" keys are read; other units keep the
// record's own starting values and read the "_MU" keys.
ZR_EVTWIZ_envelope_defaults_s ZR_EVTWIZ_read_envelope_defaults(int units) {
  ZR_EVTWIZ_envelope_defaults_s d;
  // Only the value 2 selects inch keys; any other unit value uses the metric keys.
  const bool inch = units == 2;
  if (inch) {
    d.trimDistSpindle = 3.0;
    d.surfaceTol = 0.04;
  }
  const std::pair<const char*, int*> integers[] = {
      {"ZR_TE_LAYER_OPTION", &d.layerOption},         {"ZR_TE_WIREFRAME_LAYER", &d.wireframeLayer},
      {"ZR_TE_SECTION_1_LAYER", &d.section1Layer},    {"ZR_TE_SURFACE_LAYER", &d.surfaceLayer},
      {"ZR_TE_PROFILE_LAYER", &d.profileLayer},       {"ZR_TE_SPINDLE_LINE_LAYER", &d.spindleLineLayer},
      {"ZR_TE_WHEEL_CSYS_LAYER", &d.wheelCsysLayer},  {"ZR_TE_TEMPLATE_GEOMETRY_LAYER", &d.templateGeometryLayer},
  };
  // Each key is read into its member through its pointer; the pairs only fix which key goes where.
  for (const auto& [key, out] : integers) ZR_EVTWIZ_read_default_integer(key, out);
  const std::pair<const char*, double*> reals[] = {
      {inch ? "ZR_TE_TRIM_DIST_SPINDLE_EU" : "ZR_TE_TRIM_DIST_SPINDLE_MU", &d.trimDistSpindle},
      {inch ? "ZR_TE_SURFACE_TOL_EU" : "ZR_TE_SURFACE_TOL_MU", &d.surfaceTol},
  };
  // Same for the two reals, whose keys depend on the unit choice above.
  for (const auto& [key, out] : reals) ZR_EVTWIZ_read_default_real(key, out);
  return d;
}

// Turns text into a rule string literal. Without product-data management it is the plain rule
// literal; with it, the host's conversion, whose string is held before its status is checked. A
// null result with a zero status gives "".
std::string ZR_EVTWIZ_string_literal(const std::string& text) {
  if (!ZR_ask_pdm_integration_active()) return tessun::ruleStringLiteral(text);
  char* literal = nullptr;
  const int rc = ZR_EVT_convert_c_string_to_rl_string(text.c_str(), &literal);
  tessun::HostString held(literal);
  if (rc) ERROR_raise(rc);
  return literal ? literal : "";
}

// The count is clamped to 0..ZR_EVTWIZ_MAX_PROFILE_POINTS, so a negative or overlarge count cannot
// index past the table. Two points (a, b) and (c, d) give "{ { a, b }, { c, d } }"; no points give
// "{ }". Only x and y are written.
std::string ZR_EVTWIZ_tire_points_list(const ZR_EVTWIZ_profile_table_s* table) {
  const int points = std::min(std::max(table->num_profile_points, 0), ZR_EVTWIZ_MAX_PROFILE_POINTS);
  std::string v = "{ ";
  for (int i = 0; i < points; ++i)
    v += "{ " + tessun::ruleNumber(table->profile_points[i][0]) + ", " +
         tessun::ruleNumber(table->profile_points[i][1]) + (i + 1 < points ? " }, " : " } ");
  return v + "}";
}

// One inner list per section: its angle followed by its offset values, so sections (A: 1, 2) and
// (B: none) give "{ { A, 1, 2 }, { B } }". The section count and each section's value count are
// clamped to the table's limits; no sections give "{  }".
std::string ZR_EVTWIZ_offset_sections_list(const ZR_EVTWIZ_profile_table_s* table) {
  std::string v = "{ ";
  const int sections = std::min(std::max(table->num_sections, 0), ZR_EVTWIZ_MAX_SECTIONS);
  for (int s = 0; s < sections; ++s) {
    // The first section opens with "{ ", later ones with ", { ".
    v += (s ? ", { " : "{ ") + tessun::ruleNumber(table->section_angles[s]);
    // Each section's count is clamped separately, so one bad count affects only its own section.
    const int values = std::min(std::max(table->num_offset_values[s], 0), ZR_EVTWIZ_MAX_SECTION_VALUES);
    for (int k = 0; k < values; ++k) v += ", " + tessun::ruleNumber(table->offset_values[s][k]);
    v += " }";
  }
  return v + " }";
}

namespace {

// The value's class and comment: "{ class, %kz_zr_evt_envelope, comment, {
// "line", ... }" (a single blank after the last line), not closed.
std::string classAndComment(const Inputs& d) {
  // Opens the outer list with the class, the comment key and the comment lines. Each line is
  // written as a string literal followed by ", ".
  std::string v = "{ class, %kz_zr_evt_envelope, comment, { ";
  for (const std::string& line : d.comment) v += tessun::ruleStringLiteral(line) + ", ";
  // When there are lines, erasing one character at size - 2 removes the comma of the last ", " and
  // keeps its blank; with no lines there is nothing to erase.
  if (!d.comment.empty()) v.erase(v.size() - 2, 1);
  // The comment list is closed, but the outer list is left open so callers can add keys.
  return v + " }";
}

}  // namespace

// The holder's value is only the class and comment, with the outer list closed.
std::string ZR_EVTWIZ_inputs_holder_value(const ZR_EVTWIZ_envelope_inputs_s& d) { return classAndComment(d) + " }"; }

// Builds the instance's value from the class and comment, the module's profile table and the layer
// defaults. The keys are in a fixed order; motion_file and the offsets appear only when present,
// and the rim values depend on the definition.
std::string ZR_EVTWIZ_envelope_value(const ZR_EVTWIZ_envelope_inputs_s& d,
                                     const ZR_EVTWIZ_envelope_defaults_s& defaults) {
  using tessun::ruleInteger;
  using tessun::ruleNumber;
  std::string v = classAndComment(d);
  // Left out entirely when the motion file is empty.
  if (!d.motionFile.empty()) v += ", motion_file, " + ZR_EVTWIZ_string_literal(d.motionFile);
  // The profile table is shared module state; readProfileTable fills it on edit, so tire_points
  // and offvalues round-trip through it.
  const ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  v += ", tire_points, " + ZR_EVTWIZ_tire_points_list(table);
  v += ", concav_sens, " + ruleNumber(d.concavSens);
  v += ", radial_angstart, " + ruleNumber(d.angleStart) + ", radial_angend, " + ruleNumber(d.angleEnd);
  v += ", wheel_cl_offset, " + ruleNumber(d.wheelOffset);
  // The rim diameter and mirror flag come from the inputs only for a profile definition; for
  // bodies they are always 0.0 and TRUE.
  if (d.definition != 0)
    v += ", rim_diameter, " + ruleNumber(d.rimDiameter) + ", mirror_flag, " + (d.rimMirror ? "TRUE" : "FALSE");
  else
    v += ", rim_diameter, 0.0, mirror_flag, TRUE";
  // The offset sections are written only with the envelope-offset flag; the reader then finds
  // offvalues and refills the table.
  if (d.envelopeOffset) v += ", envelope_offset, TRUE, offvalues, " + ZR_EVTWIZ_offset_sections_list(table);
  // The layer, trim and tolerance values come from the defaults record, not from the wizard.
  v += ", layer_option, " + ruleInteger(defaults.layerOption) + ", wireframe_layer, " +
       ruleInteger(defaults.wireframeLayer) + ", sec_1_layer, " + ruleInteger(defaults.section1Layer) +
       ", surface_layer, " + ruleInteger(defaults.surfaceLayer) + ", profile_layer, " +
       ruleInteger(defaults.profileLayer) + ", spindle_line_layer, " + ruleInteger(defaults.spindleLineLayer) +
       ", trim_dist_spindle, " + ruleNumber(defaults.trimDistSpindle) + ", surface_tol, " +
       ruleNumber(defaults.surfaceTol) + ", wheel_csys_layer, " + ruleInteger(defaults.wheelCsysLayer) +
       ", template_geometry_layer, " + ruleInteger(defaults.templateGeometryLayer);
  return v + " }";
}

// Writes one child parameter per row under `parent`, in row order. Rows before kFirstClearanceRow
// are written only when `motion` is set, and that row and all after it only when `clearance` is
// set. Any row whose condition fails is skipped. A failing create raises through createParameter
// and stops the walk.
void ZR_EVTWIZ_write_envelope_parameters(const std::string& parent, const ZR_EVTWIZ_envelope_inputs_s& d,
                                         bool motion, bool clearance) {
  bool clearanceRows = false;
  for (const Row& row : ZR_EVTWIZ_envelope_rows()) {
    // Once the first clearance row is seen the flag stays true, so every later row counts as
    // clearance.
    clearanceRows = clearanceRows || std::string(row.name) == kFirstClearanceRow;
    // The part's own switch is tested first, then the row's condition from settle_inputs.
    if (!(clearanceRows ? clearance : motion) || !row.writtenFor(d)) continue;
    // The spindles row is matched by name before its source is consulted, since its value is
    // spread over several parameters.
    if (std::string(row.name) == "evt_motion_group_spindles") {
      // The spindle lines' references in lists of at most 2000, the first
      // under the plain name, the others numbered from 1, then their count.
      const std::size_t lists = (d.spindles.size() + kSpindlesPerList - 1) / kSpindlesPerList;
      for (std::size_t i = 0; i < lists; ++i) {
        const auto first = d.spindles.begin() + static_cast<std::ptrdiff_t>(i * kSpindlesPerList);
        // The last list ends at the vector's end, so it may be shorter than 2000.
        const auto last = i + 1 == lists ? d.spindles.end() : first + static_cast<std::ptrdiff_t>(kSpindlesPerList);
        const std::string name = i == 0 ? std::string(row.name) : std::string(row.name) + "_" + std::to_string(i);
        // Each part is written as an object list of its references.
        createParameter(parent, name.c_str(), "list parameter modifiable", objectList(std::vector<tag_t>(first, last)));
      }
      // The count is read back by the reader to know how many numbered lists to join.
      createParameter(parent, "evt_motion_group_spindles_count", "integer parameter modifiable",
                      tessun::ruleInteger(static_cast<int>(lists)));
      continue;
    }
    const tessun::RuleValue value = row.source(d);
    // Only string rows named as paths or part names go through the host conversion; everything
    // else is formatted by its literal kind.
    const std::string literal = row.literal == Literal::kString && isPathParameter(row.name)
                                    ? ZR_EVTWIZ_string_literal(value.text)
                                    : tessun::ruleLiteral(row.literal, value);
    // The class comes from the name and literal, so the names that force a list or integer class
    // apply here as well.
    createParameter(parent, row.name, ZR_EVTWIZ_parameter_class(row.name, row.literal), literal);
  }
}

// ---- the edit reader ----------------------------------------------------------

namespace {

// The edited instance's parameters as the reader asks for them.
class EnvelopeReader {
 public:
  // The instance's name chain, to which each parameter name is appended.
  explicit EnvelopeReader(std::string chain) : chain_(std::move(chain)) {}

  // Parameter path: the chain, then the parameter name, then a colon.
  std::string path(const char* parameter) const { return chain_ + parameter + ":"; }

  // The rows of these names, in order, each when it is written for what
  // is read before it (a part option read makes the study part's rows
  // count).
  void rows(std::initializer_list<const char*> names, Inputs* d) const {
    // Reads one name at a time, settling before each, so a value read earlier in the call (the
    // part option, say) can switch on the condition of a later name. The final settle leaves the
    // conditions matching everything read.
    for (const char* name : names) {
      ZR_EVTWIZ_settle_inputs(d);
      tessun::readRows<Inputs>(
          ZR_EVTWIZ_envelope_rows(), {name}, [this](const char* parameter) { return path(parameter); },
          tessun::ruleParameterFound, d);
    }
    ZR_EVTWIZ_settle_inputs(d);
  }

  // An object list; empty when the instance lacks it.
  std::vector<tag_t> objects(const char* parameter) const {
    // Copies only when the status is zero; the host array is freed in every case.
    int count = 0;
    tag_t* tags = nullptr;
    const int rc = ZR_RL_ask_objs_list(path(parameter).c_str(), &count, &tags);
    std::vector<tag_t> out(tags, tags + (rc == 0 && tags && count > 0 ? count : 0));
    SM_free(tags);
    // A parameter the instance lacks gives an empty list rather than an error.
    if (!tessun::ruleParameterFound(rc)) return {};
    return out;
  }

  std::vector<std::string> strings(const char* parameter) const {
    // The holder owns the host's string array and its strings.
    tessun::HostStringArray held;
    const int rc = ZR_RL_ask_string_list(path(parameter).c_str(), held.count(), held.strings());
    std::vector<std::string> out;
    // Not found gives no lines; null entries become "".
    if (!tessun::ruleParameterFound(rc)) return out;
    for (int i = 0; i < held.size(); ++i) out.push_back(held.data()[i] ? held.data()[i] : "");
    return out;
  }

  std::vector<double> numbers(const char* parameter) const {
    int count = 0;
    double* values = nullptr;
    // Same pattern as objects: copy on success, free always, empty when not found.
    const int rc = ZR_RL_ask_number_list(path(parameter).c_str(), &count, &values);
    std::vector<double> out(values, values + (rc == 0 && values && count > 0 ? count : 0));
    SM_free(values);
    if (!tessun::ruleParameterFound(rc)) return {};
    return out;
  }

  // A nested list read from the rule value: its items, each a list of
  // numbers (integers read as reals); an item that is no list gives none.
  // False when the parameter is no list.
  bool nested(const char* parameter, std::vector<std::vector<double>>* items, std::vector<bool>* lists) const {
    KBL_rule_value_t value;
    // The whole value is evaluated, not asked for as a typed list, so items of mixed kinds can be
    // told apart.
    const int rc = KBL_evaluate_rule_to_value(path(parameter).c_str(), &value);
    // A missing parameter or a value that is no list leaves both vectors untouched.
    if (!tessun::ruleParameterFound(rc) || value.kind != KBL_rule_value_t::kList) return false;
    for (const KBL_rule_value_t& item : value.items) {
      std::vector<double> numbers;
      if (item.kind == KBL_rule_value_t::kList)
        for (const KBL_rule_value_t& n : item.items)
          numbers.push_back(n.kind == KBL_rule_value_t::kInteger || n.kind == KBL_rule_value_t::kNumber ? n.number
                                                                                                         : 0.0);
      // Items and flags are pushed together, so the two vectors always have the same length.
      items->push_back(numbers);
      lists->push_back(item.kind == KBL_rule_value_t::kList);
    }
    return true;
  }

 private:
  // Name chain of the instance being read.
  std::string chain_;
};

// The profile points and offset sections into the module's table, within
// its 100 points, 36 sections and 80 values a section: what lies beyond is
// dropped, and the status area says so.
void readProfileTable(const EnvelopeReader& reader) {
  // The module's shared table, later written back as tire_points and offvalues.
  ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
  std::vector<std::vector<double>> items;
  std::vector<bool> lists;
  // The point count is reset only when tire_points is found as a list, so a missing parameter
  // leaves the table's points as they were.
  if (reader.nested("tire_points", &items, &lists)) {
    table->num_profile_points = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // An item that is no list is skipped and adds no point.
      if (!lists[i]) continue;
      // x and y from the first two numbers, each 0.0 when missing; z is always 0. {5} gives (5, 0,
      // 0).
      const double point[3] = {items[i].size() > 0 ? items[i][0] : 0.0, items[i].size() > 1 ? items[i][1] : 0.0, 0.0};
      // The first refusal ends the loop, so later items are not tried.
      if (!ZR_EVTWIZ_add_profile_point(table, point)) break;
    }
  }
  items.clear();
  lists.clear();
  // The sections are reset only when offvalues is found as a list.
  if (reader.nested("offvalues", &items, &lists)) {
    table->num_sections = 0;
    for (std::size_t j = 0; j < items.size(); ++j) {
      const std::vector<double>& item = items[j];
      // An item's first number is its angle and the rest are its values: {30, 1, 2} gives angle 30
      // with 2 values. A non-list or empty item becomes angle 0 with no values.
      const double angle = lists[j] && !item.empty() ? item[0] : 0.0;
      const int count = lists[j] && !item.empty() ? static_cast<int>(item.size()) - 1 : 0;
      // A full table refuses the section (and says so); a section of too
      // many values keeps its first 80.
      const bool full = table->num_sections >= ZR_EVTWIZ_MAX_SECTIONS;
      (void)ZR_EVTWIZ_add_section(table, angle, count, count > 0 ? item.data() + 1 : nullptr);
      if (full) break;
    }
  }
  // The mirror flag is changed only when the parameter is found.
  bool mirror = false;
  if (tessun::ruleParameterFound(ZR_RL_ask_boolean(reader.path("mirror_flag").c_str(), &mirror)))
    table->mirror = mirror;
}

// One handle per tag, in the same order, so the handles stay parallel to the tags they are set
// beside.
std::vector<std::string> handlesOf(const std::vector<tag_t>& tags) {
  std::vector<std::string> handles;
  for (tag_t t : tags) {
    char* handle = nullptr;
    const int rc = ZR_ask_tag_handle(t, &handle);
    tessun::HostString held(handle);
    // An object gone since the envelope was written keeps no handle.
    if (rc == 630001) {
      handles.emplace_back();
      continue;
    }
    if (rc) ERROR_raise(rc);
    handles.emplace_back(handle ? handle : "");
  }
  return handles;
}

// The pointers point into `texts`, so they stay valid only while that vector lives unchanged.
// Callers keep it alive until the set call has returned.
std::vector<const char*> pointersOf(const std::vector<std::string>& texts) {
  std::vector<const char*> out;
  for (const std::string& t : texts) out.push_back(t.c_str());
  return out;
}

void markStep(const std::string& envelope, const char* key) {
  // Creates the step entry for this envelope name and key; any non-zero status is raised.
  if (int rc = ZR_create_step_exp(envelope.c_str(), key, true)) ERROR_raise(rc);
}

template <typename Step>
void setDone(Step* step) {
  // A null step, from a failed lookup or cast, is skipped.
  if (step) step->setStatus(true);
}

}  // namespace

// Fills the wizard from an existing envelope instance when editing. Both file-new UIs are cleared
// in every mode, but only mode 1 goes on. The name chain gives the instance's name. The parts are
// then restored in wizard order: the profile table, welcome, study, object, motion, selection and
// driver, spindles, options, clearance and finish. Each step is marked done as it is filled.
// Values are read into one inputs record whose conditions are settled as reading goes on.
void ZR_EVTWIZ_read_envelope_rule(Corvane::ZR_EVTWIZ_app* app, int mode, tag_t instance) {
  using namespace Corvane;
  auto* partStep = ruleStep<ZR_EVTWIZ_part_step>(app, 1, 0);
  auto* tireBodyStep = ruleStep<ZR_EVTWIZ_tirebody_step>(app, 5, 0);
  partStep->SetFileNewUi(nullptr);
  tireBodyStep->SetFileNewUi(nullptr);
  // Only mode 1 edits; other modes stop after clearing the file-new UIs.
  if (mode != 1) return;
  // Edit mode is set even when no instance follows.
  app->setEdit(true);
  if (instance == NULL_TAG) return;
  char* chainText = nullptr;
  int rc = KBL_ask_instance_namechain(instance, &chainText);
  tessun::HostString chainHeld(chainText);
  // A null chain is treated like the no-instance status: the wizard stays unfilled.
  if (rc == 620002 || !chainText) return;  // no instance: the wizard starts unfilled
  if (rc) ERROR_raise(rc);
  char* nameText = nullptr;
  // The rule string at the chain is the envelope's name.
  rc = ZR_ask_rule_string(chainText, &nameText);
  tessun::HostString nameHeld(nameText);
  if (rc) ERROR_raise(rc);
  const std::string name = nameText ? nameText : "";
  // A leading '%' is dropped to form the name used for the step entries; setEnvelopeName below
  // gets the name as read.
  const std::string envelope = !name.empty() && name[0] == '%' ? name.substr(1) : name;
  // An empty name or a tire-body instance is not read as an envelope.
  if (name.empty() || envelope == "evt_tirebody") return;
  const EnvelopeReader reader(chainText);

  auto* welcome = ruleGroup<ZR_EVTWIZ_wel_group>(app, 0);
  auto* study = ruleGroup<ZR_EVTWIZ_study_group>(app, 1);
  auto* object = ruleGroup<ZR_EVTWIZ_obj_group>(app, 2);
  auto* motion = ruleGroup<ZR_EVTWIZ_motion_group>(app, 3);
  auto* body = ruleGroup<ZR_EVTWIZ_analysis_group>(app, 5);
  auto* clearance = ruleGroup<ZR_EVTWIZ_clearance_group>(app, 6);

  // The profile table is filled first; it does not depend on the rows.
  readProfileTable(reader);
  Inputs d;
  // The two top-level flags must be read before anything else, since every other row's condition
  // hangs on them.
  reader.rows({"evt_wel_group_motionenvelope", "evt_wel_group_clearancebrowser"}, &d);
  welcome->setMotionEnvelope(d.motionEnvelope);
  welcome->setClearanceBrowser(d.clearanceBrowser);
  // The comment is read as a string list, not through the rows.
  d.comment = reader.strings("comment");
  // The pointers refer to d.comment, which is not changed afterwards.
  const std::vector<const char*> comment = pointersOf(d.comment);
  welcome->setComment(static_cast<int>(comment.size()), comment.data());
  setDone(ruleStep<ZR_EVTWIZ_welcome_step>(app, 0, 0));
  setDone(ruleStep<ZR_EVTWIZ_comment_step>(app, 0, 1));

  // The part option is read first, so the settle before each later name makes the study part's
  // rows count only when it is non-zero.
  reader.rows({"evt_study_group_partoption", "evt_part_step_studypartunit", "evt_part_step_studypartname",
               "evt_part_step_masterpart"},
              &d);
  study->setPartOption(d.partOption);
  // The part step is marked done whether or not a study part was used.
  setDone(partStep);
  if (d.partOption != 0) {
    partStep->setStudyPartUnit(d.studyPartUnit);
    partStep->setStudyPart(d.studyPart.c_str());
    auto* master = ruleStep<ZR_EVTWIZ_master_step>(app, 1, 1);
    master->setMasterPart(d.masterPart.c_str());
    setDone(master);
  }

  // The definition comes first, so the profile and wheel rows count only for a profile definition
  // and the object filter only for bodies.
  reader.rows({"evt_obj_group_definition", "evt_profile_step_profileoption", "evt_profile_step_profilepart",
               "evt_profile_step_selindex", "evt_wheel_step_rimoption", "rim_diameter", "mirror_flag",
               "evt_object_step_objfilter", "wheel_cl_offset"},
              &d);
  object->setDefinition(d.definition);
  setDone(ruleStep<ZR_EVTWIZ_format_step>(app, 2, 0));
  // The profile curves are read in both branches, matching their condition, which needs only the
  // motion part.
  d.profileCurves = reader.objects("evt_obj_group_profilecurves");
  if (!d.profileCurves.empty()) object->setProfileCurves(static_cast<int>(d.profileCurves.size()), d.profileCurves.data());
  // A profile definition fills the profile and wheel steps; otherwise the object and csys steps
  // are filled.
  if (d.definition != 0) {
    auto* profile = ruleStep<ZR_EVTWIZ_profile_step>(app, 2, 3);
    profile->setProfileOption(d.profileOption);
    if (d.profileOption != 0) {
      profile->setProfilePart(d.profilePart.c_str());
      profile->setSelIndex(d.profileSelIndex);
    }
    setDone(profile);
    // Each filled step also gets a step entry under the envelope's name.
    markStep(envelope, "EVT_PROF");
    auto* wheel = ruleStep<ZR_EVTWIZ_wheel_step>(app, 2, 4);
    wheel->setRimOption(d.rimOption);
    wheel->setRimDiameter(d.rimDiameter);
    wheel->setRimMirror(d.rimMirror);
    setDone(wheel);
    markStep(envelope, "EVT_WHEEL");
  } else {
    ruleStep<ZR_EVTWIZ_object_step>(app, 2, 1)->setObjFilter(d.objFilter);
    d.tireObjs = reader.objects("evt_obj_group_tireobjs");
    if (!d.tireObjs.empty()) object->setTireObjs(static_cast<int>(d.tireObjs.size()), d.tireObjs.data());
    setDone(ruleStep<ZR_EVTWIZ_object_step>(app, 2, 1));
    markStep(envelope, "EVT_OBJ");
    // Only the first object of the plane list is used.
    const std::vector<tag_t> plane = reader.objects("evt_csys_step_intplane");
    if (!plane.empty()) ruleStep<ZR_EVTWIZ_csys_step>(app, 2, 2)->setIntPlane(plane[0]);
    setDone(ruleStep<ZR_EVTWIZ_csys_step>(app, 2, 2));
    markStep(envelope, "EVT_CSYS");
  }
  // The wheel offset is set in either branch.
  object->setWheelOffset(d.wheelOffset);
  const std::vector<tag_t> tireCsys = reader.objects("evt_obj_group_tirecsys");
  if (!tireCsys.empty()) object->setTireCSYS(tireCsys[0]);

  // The motion.
  reader.rows({"evt_motion_group_motionoption"}, &d);
  motion->setMotionOption(d.motionOption);
  setDone(ruleStep<ZR_EVTWIZ_motion_step>(app, 3, 0));
  const int option = d.motionOption;
  // After the motion option, so each of these names counts only under its own motion kind; for
  // instance, the spindle-lines rows are read only for option 1.
  reader.rows({"evt_spinlines_step_spindle", "evt_spinlines_step_wheelend", "evt_spindle_step_spindle",
               "evt_choose_step_selindex1", "evt_choose_step_selindex2", "evt_motion_group_templatetype",
               "evt_motion_group_savescen_template"},
              &d);
  // The spindle-lines step is filled but, as noted below, not marked done.
  if (option == 1) {
    auto* spinLines = ruleStep<ZR_EVTWIZ_spinlines_step>(app, 3, 8);
    spinLines->setSpindleDesignHandle(d.spindleDesignHandle.c_str());
    spinLines->setWheelEnd(d.wheelEnd);
    d.spinLines = reader.objects("evt_spinlines_step_spinlines");
    if (!d.spinLines.empty()) {
      spinLines->setSpinLines(static_cast<int>(d.spinLines.size()), d.spinLines.data());
      // Handles are set beside the tags, one for one; a tag whose handle could not be found has an
      // empty string at its place.
      const std::vector<std::string> handles = handlesOf(d.spinLines);
      const std::vector<const char*> texts = pointersOf(handles);
      spinLines->setSpinLinesHandle(static_cast<int>(texts.size()), texts.data());
    }
    // The spindle lines step stays to be passed again.
  }
  // Scenario: spindle and choose steps.
  if (option == 2) {
    // A scenario's template kind is written only for a five-link axle, so
    // its row cannot say beforehand whether it is there.
    tessun::RuleValue kind(0);
    // Read straight from the instance; when it is missing, the template type read by the rows
    // above stays in place.
    if (tessun::ruleParameterFound(
            tessun::readRuleValue(Literal::kInteger, reader.path("evt_motion_group_templatetype"), &kind)))
      d.templateType = kind.integer;
    // Settled so fiveLink and scenarioFiveLink reflect the type just read.
    ZR_EVTWIZ_settle_inputs(&d);
    auto* spindle = ruleStep<ZR_EVTWIZ_spindle_step>(app, 3, 6);
    spindle->setSpindleHandle(d.spindleHandle.c_str());
    setDone(spindle);
    auto* choose = ruleStep<ZR_EVTWIZ_choose_step>(app, 3, 7);
    choose->setSelIndex1(d.selIndex1);
    choose->setSelIndex2(d.selIndex2);
    // Only the five-link type is passed to the motion group for a scenario.
    if (d.templateType == 3) motion->setTemplateType(3);
    setDone(choose);
  }
  // Template: restore the type, the points into the record, and the stabilizer curves.
  if (option == 3) {
    motion->setTemplateType(d.templateType);
    motion->setScenarioSave(d.scenarioSave);
    std::vector<const char*> points;
    // The template rows whose conditions hold for the type now known are collected by prefix, so
    // only the current kind's points, vector and flags are read.
    for (const Row& row : ZR_EVTWIZ_envelope_rows())
      if (row.writtenFor(d) && (std::string(row.name).rfind("evt_mac_susp_", 0) == 0 ||
                                std::string(row.name).rfind("evt_sla_susp_", 0) == 0 ||
                                std::string(row.name).rfind("evt_fla_susp_", 0) == 0))
        points.push_back(row.name);
    // Read one by one, so the settle between them keeps the stabilizer conditions current as flags
    // arrive.
    for (const char* point : points) reader.rows({point}, &d);
    double origin[3], matrix[9];
    app->askVehicleCsys(origin, matrix);
    // Backwards mapping writes the read points, vector and flags into the current kind's record in
    // absolute coordinates.
    if (d.macpherson) mapTemplate(macParams(), ZR_EVTWIZ_ask_macpherson(), &d, origin, matrix, true);
    if (d.shortLongArm) mapTemplate(slaParams(), ZR_EVTWIZ_ask_sla(), &d, origin, matrix, true);
    if (d.fiveLinkTemplate) mapTemplate(flaParams(), ZR_EVTWIZ_ask_fivelink(), &d, origin, matrix, true);
    motion->setTemplateDone(true);
    motion->setScenarioDone(true);
    // Same test as settle_inputs' stabilizer: MacPherson or short-long arm with the first flag,
    // use_stabilizer_bar, set.
    if ((d.macpherson || d.shortLongArm) && d.templateFlags[0]) {
      auto* stabilizer = ruleStep<ZR_EVTWIZ_stabilizer_step>(app, 3, 5);
      d.centerLineCurves = reader.objects("evt_stabilizer_step_centerlinecurves");
      d.rightLineCurves = reader.objects("evt_stabilizer_step_rightlinecurves");
      if (!d.centerLineCurves.empty())
        stabilizer->setCenterLineCurves(static_cast<int>(d.centerLineCurves.size()), d.centerLineCurves.data());
      if (!d.rightLineCurves.empty())
        stabilizer->setRightLineCurves(static_cast<int>(d.rightLineCurves.size()), d.rightLineCurves.data());
      // The MacPherson record keeps copies of the curves the host's
      // structure builds from.
      sMacpherson_Suspension* mac = ZR_EVTWIZ_ask_macpherson();
      // The record's earlier arrays are freed before being replaced.
      SM_free(mac->center_line_curves);
      SM_free(mac->right_line_curves);
      mac->center_line_curves = nullptr;
      mac->right_line_curves = nullptr;
      // The counts follow the read lists; an empty list leaves a zero count and a null pointer.
      mac->num_center_line_curves = static_cast<int>(d.centerLineCurves.size());
      mac->num_right_line_curves = static_cast<int>(d.rightLineCurves.size());
      if (!d.centerLineCurves.empty()) {
        // Allocated with SM_alloc, matching the SM_free above.
        mac->center_line_curves = static_cast<tag_t*>(SM_alloc(d.centerLineCurves.size() * sizeof(tag_t)));
        std::copy(d.centerLineCurves.begin(), d.centerLineCurves.end(), mac->center_line_curves);
      }
      if (!d.rightLineCurves.empty()) {
        mac->right_line_curves = static_cast<tag_t*>(SM_alloc(d.rightLineCurves.size() * sizeof(tag_t)));
        std::copy(d.rightLineCurves.begin(), d.rightLineCurves.end(), mac->right_line_curves);
      }
    }
    // The template, option and stabilizer steps are marked done for any template kind.
    setDone(ruleStep<ZR_EVTWIZ_template_step>(app, 3, 2));
    setDone(ruleStep<ZR_EVTWIZ_template_step>(app, 3, 3));
    setDone(ruleStep<ZR_EVTWIZ_option_step>(app, 3, 4));
    setDone(ruleStep<ZR_EVTWIZ_stabilizer_step>(app, 3, 5));
  }
  // Only one "motion_file" row can count here: option 0 reads into spindleFile, options 1 to 4
  // into motionFile.
  reader.rows({"motion_file"}, &d);
  auto* selection = ruleStep<ZR_EVTWIZ_selection_step>(app, 3, 1);
  if (option == 0) {
    // For a spindle file, the file read is also the motion group's motion file.
    d.motionFile = d.spindleFile;
    selection->setSpindleFile(d.spindleFile.c_str());
  }
  motion->setMotionFile(d.motionFile.c_str());
  setDone(selection);
  // The selection step is marked done and entered for every motion option.
  markStep(envelope, "EVT_SEL");
  if (option != 0) {
    // Scenario and template motions take the current root part as their master part.
    if (option == 2 || option == 3) motion->setMasterPartTag(CONTEXT_ask_root_part());
    reader.rows({"evt_motion_group_scenarioname", "evt_selection_step_selindex", "evt_selection_step_itemname"}, &d);
    motion->setScenarioName(d.scenarioName.c_str());
    selection->setSelIndex(d.selectionIndex);
    if (option == 2) selection->setItemName(d.itemName.c_str());
    auto* driver = ruleStep<ZR_EVTWIZ_driver_step>(app, 3, 9);
    ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
    // graphNo is read alongside the five-link values; only the twoDrivers branch uses it.
    reader.rows({"evt_driver_step_rollangle", "evt_driver_step_jounce", "evt_driver_step_rebound",
                 "evt_driver_step_steps", "evt_driver_step_graphno"},
                &d);
    // fiveLink depends on the option and the template type read above.
    if (d.fiveLink) {
      driver->setRollAngle(d.rollAngle);
      driver->setShockDriver(d.shockJounce, d.shockRebound, d.shockSteps);
      // The motion results are told which driver kind applies and given its range.
      results->five_link = 1;
      results->jounce = d.shockJounce;
      results->rebound = d.shockRebound;
    } else if (d.driver) {
      reader.rows({"evt_driver_step_steerjointname", "evt_driver_step_joucejointname", "evt_driver_step_x_y",
                   "evt_driver_step_steeringsteps", "evt_driver_step_steeringupper", "evt_driver_step_steeringlower",
                   "evt_driver_step_joucesteps", "evt_driver_step_jouceupper", "evt_driver_step_joucelower",
                   "evt_driver_step_location_a", "evt_driver_step_location_b", "evt_driver_step_locpercent",
                   "evt_driver_step_sketch"},
                  &d);
      // Driver graph 6 moves the second driver with the first one's steps.
      if (d.graphNo == 6) d.jouceSteps = d.steeringSteps;
      driver->setGraphNo(d.graphNo);
      driver->setSteeringJointName(d.steeringJointName.c_str());
      driver->setJouceJointName(d.jouceJointName.c_str());
      driver->setXtoY(d.xToY);
      driver->setSteering(d.steeringUpper, d.steeringLower, d.steeringSteps);
      driver->setJouce(d.jouceUpper, d.jouceLower, d.jouceSteps);
      // Graph 4 restores locations A and B; every other graph restores the percentage.
      if (d.graphNo == 4) {
        driver->setLocationA(d.locationA);
        driver->setLocationB(d.locationB);
      } else {
        driver->setLocPercent(d.locPercent);
      }
      if (d.graphNo == 5) driver->setSketchHandle(d.sketchHandle.c_str());
      // The results' ranges follow the restored steering and jounce values.
      results->lower1 = d.steeringLower;
      results->upper1 = d.steeringUpper;
      results->lower2 = d.jouceLower;
      results->upper2 = d.jouceUpper;
      results->five_link = 0;
    }
    // The spindle and wheel points are read for any driver option and copied into the motion
    // results.
    reader.rows({"evt_driver_step_spindlepoint", "evt_driver_step_wheelpoint"}, &d);
    for (int k = 0; k < 3; ++k) {
      results->spindle_point[k] = d.spindlePoint[k];
      results->wheel_point[k] = d.wheelPoint[k];
    }
    // The driver step is marked done whenever the motion option is not 0.
    setDone(driver);
  }
  if (option == 0) {
    // Defaults to one list when the count parameter is missing.
    int lists = 1;
    const int countRc = ZR_RL_ask_integer(reader.path("evt_motion_group_spindles_count").c_str(), &lists);
    if (!tessun::ruleParameterFound(countRc)) lists = 1;
    // Names match the writer's: a count of 3 reads "evt_motion_group_spindles", then "_1" and
    // "_2", appending in order so the spindles come back in their written order.
    for (int i = 0; i < lists; ++i) {
      const std::string name = i == 0 ? std::string("evt_motion_group_spindles")
                                      : "evt_motion_group_spindles_" + std::to_string(i);
      const std::vector<tag_t> part = reader.objects(name.c_str());
      d.spindles.insert(d.spindles.end(), part.begin(), part.end());
    }
    // Handles are set beside the spindles, one for one.
    if (!d.spindles.empty()) {
      motion->setSpindles(static_cast<int>(d.spindles.size()), d.spindles.data());
      const std::vector<std::string> handles = handlesOf(d.spindles);
      const std::vector<const char*> texts = pointersOf(handles);
      motion->setSpindlesHandle(static_cast<int>(texts.size()), texts.data());
    }
  }
  // The envelope name is passed as read, including any leading '%'.
  app->setEnvelopeName(name.c_str());

  // The envelope options.
  reader.rows({"concav_sens", "radial_angstart", "radial_angend", "envelope_offset", "customer_offset",
               "evt_offset_step_offsetleft", "evt_offset_step_offsetup", "evt_offset_step_offsetright",
               "evt_offset_step_offsetbottom", "evt_offset_step_offsetinboard", "evt_offset_step_offsetoutboard"},
              &d);
  auto* smooth = ruleStep<ZR_EVTWIZ_smooth_step>(app, 4, 0);
  smooth->setConCavSensi(d.concavSens);
  setDone(smooth);
  auto* angles = ruleStep<ZR_EVTWIZ_angle_step>(app, 4, 1);
  angles->setStartAngle(d.angleStart);
  angles->setEndAngle(d.angleEnd);
  setDone(angles);
  auto* offsets = ruleStep<ZR_EVTWIZ_offset_step>(app, 4, 2);
  offsets->setEnvelopeOffset(d.envelopeOffset);
  offsets->setCustomerOffset(d.customerOffset);
  offsets->setOffset(d.offsetLeft, d.offsetUp, d.offsetRight, d.offsetBottom, d.offsetInboard, d.offsetOutboard);
  setDone(offsets);

  // The clearance browser.
  if (d.clearanceBrowser) {
    reader.rows({"evt_analysis_group_newtirebody", "evt_clearance_step_clrfilter"}, &d);
    body->setNewTireBody(d.newTireBody);
    // The same occurrence test as the gather; without it the moving handler is not read.
    const bool occurrence = d.definition != 0 || (!d.tireObjs.empty() && HK_ASSEM_is_occurrence(d.tireObjs.back()));
    tessun::RuleValue handle("");
    // The handle is read straight from the instance, since its row's condition needs a non-empty
    // handle that is not yet known.
    if (occurrence && tessun::ruleParameterFound(tessun::readRuleValue(
                          Literal::kString, reader.path("evt_analysis_group_movinghandler"), &handle))) {
      d.movingHandler = handle.text;
      tag_t occ = NULL_TAG;
      // The handle is turned back into a tag; a failing status is raised.
      if (int handleRc = ZR_ask_handle_tag(d.movingHandler.c_str(), &occ)) ERROR_raise(handleRc);
      if (occ != NULL_TAG) {
        // The inverse of the gather's mapping: from the part occurrence back to its component
        // instance.
        body->setMovingCompInstTag(HK_ASSEM_ask_inst_of_part_occ(occ));
      } else {
        body->setMovingCompInstTag(NULL_TAG);
        // The component the handle named is gone: its copy and datasets go
        // too, and the user is told; the status is the last query's.
        (void)ZR_EVTWIZ_remove_tire_body(0);
      }
    }
    // The tire-body step is filled only when a new tire body was chosen.
    if (d.newTireBody) {
      reader.rows({"evt_tirebody_step_tirepartname"}, &d);
      tireBodyStep->setTireFilename(d.tirePartName.c_str());
      setDone(tireBodyStep);
    }
    // The position step is marked done whenever clearance is restored.
    setDone(ruleStep<ZR_EVTWIZ_position_step>(app, 5, 1));
    d.compObjs = reader.objects("evt_clearance_group_compobjs");
    d.solidObjs = reader.objects("evt_clearance_group_solidobjs");
    // Missing or empty lists leave the group's objects as they were.
    if (!d.compObjs.empty()) clearance->setCompObjs(static_cast<int>(d.compObjs.size()), d.compObjs.data());
    if (!d.solidObjs.empty()) clearance->setSolidObjs(static_cast<int>(d.solidObjs.size()), d.solidObjs.data());
    auto* clearanceStep = ruleStep<ZR_EVTWIZ_clearance_step>(app, 6, 0);
    clearanceStep->setClrObjFilter(d.clrFilter);
    d.zoneOffsets = reader.numbers("evt_zone_step_zone_offset");
    auto* zone = ruleStep<ZR_EVTWIZ_zone_step>(app, 6, 1);
    // An empty offsets list leaves the zone step's offsets as they were.
    if (!d.zoneOffsets.empty()) zone->setClearanceZoneOffset(static_cast<int>(d.zoneOffsets.size()), d.zoneOffsets.data());
    setDone(clearanceStep);
    setDone(zone);
  }
  // The finish is restored in every editing run that gets this far.
  reader.rows({"evt_finish_step_outputlistwin"}, &d);
  auto* finish = ruleStep<ZR_EVTWIZ_finish_step>(app, 7, 0);
  finish->setOutputListWin(d.outputListWin);
  setDone(finish);
}
