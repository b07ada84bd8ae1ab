// The "Tire Body" group: the tire-body part made (or re-opened) with its
// `%evt_tirebody` rule, built by the envelope's rule class from a spindle
// file of a single position at the part's origin, and placed as a component
// of the assembly part at the design wheel position; the one-position
// spindle file and the new part.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>


#include "foundation/zr_inner_mark.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/assembly.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filenew.h"
#include "host/filesystem.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/partcreate.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/spindle.h"
#include "host/suspension.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_tire_body.h"

namespace {

constexpr const char* kBodySource = "zr_evtwiz_analysis_group_definitions";
constexpr const char* kTireBodyRule = "%evt_tirebody";
// The kernel tag of no body: the rule built none.
constexpr int kBodyNoKernelBody = 620010;

void bodyCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

std::string bodyTakeText(char* text) {
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

std::string bodyFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string bodyFormat(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The profile points of the envelope table as "{ { x, y }, ... }".
std::string bodyTirePoints(const ZR_EVTWIZ_profile_table_s& table) {
  std::string text = "{ ";
  const int n = std::min(table.num_profile_points, ZR_EVTWIZ_MAX_PROFILE_POINTS);
  for (int i = 0; i < n; ++i) {
    char item[96];
    std::snprintf(item, sizeof item, i + 1 < n ? "{ %f, %f }, " : "{ %f, %f } ", table.profile_points[i][0],
                  table.profile_points[i][1]);
    text += item;
  }
  return text + "}";
}

// The offset sections of the envelope table as "{ { angle, v, ... }, ... }".
std::string bodyOffsetValues(const ZR_EVTWIZ_profile_table_s& table) {
  std::string text = "{ ";
  const int sections = std::min(table.num_sections, ZR_EVTWIZ_MAX_SECTIONS);
  for (int k = 0; k < sections; ++k) {
    if (k > 0) text += ", ";
    text += bodyFormat("{ %f", table.section_angles[k]);
    const int n = std::min(table.num_offset_values[k], ZR_EVTWIZ_MAX_SECTION_VALUES);
    for (int j = 0; j < n; ++j) text += bodyFormat(", %f", table.offset_values[k][j]);
    text += " }";
  }
  return text + " }";
}

// The work part's unit system: 2 inch, 1 otherwise (1 when it cannot be
// read).
int bodyUnits() {
  int units = 1;
  if (HK_PART_ask_units(CONTEXT_ask_work_part(), &units) != 0) units = 1;
  return units;
}

// Whether a part was saved (its file is on disk), not a new part.
bool bodySaved(tag_t part) {
  const std::string file = [&] {
    char* f = nullptr;
    bodyCheck(PART_ask_file_name(part, &f));
    return bodyTakeText(f);
  }();
  int exists = 0;
  bodyCheck(CFI_ask_file_exist(file.c_str(), &exists));
  return exists != 0;
}

// The work part takes the application's vehicle coordinate system when it
// may still be set; otherwise the two must agree. False, with the user
// told, when they differ.
bool bodyVehicleCsys(int type, const double origin[3], const double matrix[9]) {
  const tag_t part = CONTEXT_ask_work_part();
  if (ZR_csys_is_modifable(part)) {
    bodyCheck(ZR_update_csys(part, type, origin, matrix));
    return true;
  }
  int partType = 0;
  double partOrigin[3], partMatrix[9];
  bodyCheck(ZR_get_csys(part, partOrigin, partMatrix, &partType));
  if (ZR_csys_is_equal(origin, matrix, partOrigin, partMatrix)) return true;
  const char* lines[] = {
      "The vehicle coordinate system in the master part and the one in the tire body part do not match."};
  mtWarningDialog("Vehicle Coordinate System Mismatch", lines, 1);
  return false;
}

// The component name of the tire-body file: its part name's leaf, without
// directory and extension.
std::string bodyComponentName(const std::string& file) {
  char* partName = nullptr;
  bodyCheck(ZR_ask_orvi_name(file.c_str(), &partName));
  const std::string orvi = bodyTakeText(partName);
  char* leaf = nullptr;
  bodyCheck(PART_file_name_for_display(orvi.c_str(), 5, &leaf));
  return bodyTakeText(leaf);
}

// The placement of the tire body: W + s·u with u the outboard unit
// direction; `vehicleY` compares the ends in the vehicle coordinate system,
// otherwise in absolute Y.
void bodyPlacement(const double wheel[3], const double spindle[3], double shift, bool vehicleY, const double origin[3],
                   const double matrix[9], double at[3]) {
  const double wy = vehicleY ? ZR_LOCAL_Y(wheel, origin, matrix) : wheel[1];
  const double sy = vehicleY ? ZR_LOCAL_Y(spindle, origin, matrix) : spindle[1];
  double u[3];
  ZR_EVTWIZ_outboard_direction(wheel, spindle, wy, sy, u);
  for (int k = 0; k < 3; ++k) at[k] = wheel[k] + shift * u[k];
}

constexpr double kIdentityAxes[6] = {1, 0, 0, 0, 1, 0};

tag_t bodyAddComponent(tag_t parent, const std::string& file, const double at[3]) {
  tag_t instance = NULL_TAG;
  PART_load_status_s status;
  bodyCheck(HK_ASSEM_add_part_to_assembly(parent, file.c_str(), nullptr, bodyComponentName(file).c_str(), at,
                                          kIdentityAxes, -1, &instance, &status));
  return instance;
}

// Moves the tire-body component inside an unnamed undo mark of its own: a
// host failure is reported, rolled back and passed on.
void bodyMoveInstance(tag_t instance, const double at[3]) {
  int mark = 0;
  int previous = 0;
  if (int rc = UNDO_KZ_set_mark(1, nullptr, &mark)) {
    try {
      ERROR_internal(kBodySource, __LINE__, "Failed to set UNDO mark - code %d", rc);
    } catch (const Corvane::Error::Exception& failure) {
      failure.report(kBodySource, __LINE__);
    }
    mark = 0;
  } else {
    (void)UNDO_KZ_set_mark_importance(mark, 0, &previous);
  }
  if (int rc = HK_ASSEM_reposition_instance(instance, at, kIdentityAxes)) {
    Corvane::Error::Exception(rc).report(kBodySource, __LINE__);
    ZR_EVTWIZ_roll_back_temporary_mark(mark);
    ERROR_raise(rc);
  }
  ZR_EVTWIZ_end_temporary_mark(mark, kBodySource, __LINE__);
}

// Steps 3 to 12 of the rule's creation, inside its "CREATE RULE" mark.
int bodyWriteRule(Corvane::ZR_EVTWIZ_analysis_group* group, int mode, tag_t* body, double wheel[3],
                  double spindle[3], bool* readSpindle);

}  // namespace

void ZR_EVTWIZ_outboard_direction(const double wheel[3], const double spindle[3], double wheelY, double spindleY,
                                  double unit[3]) {
  const bool outboard = wheelY >= spindleY - 1e-10;
  double d[3];
  for (int k = 0; k < 3; ++k) d[k] = outboard ? wheel[k] - spindle[k] : spindle[k] - wheel[k];
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  for (int k = 0; k < 3; ++k) unit[k] = length > 1e-10 ? d[k] / length : 0.0;
}

int ZR_EVTWIZ_write_one_position_spindle_file(const char* spindleFile, std::string* path, double wheel[3],
                                              double spindle[3]) {
  path->clear();
  std::FILE* in = spindleFile && *spindleFile ? std::fopen(spindleFile, "r") : nullptr;
  if (!in) return -1;
  // The header ends with a line that begins with six "#"; without one the
  // records start at the beginning.
  char line[133];
  bool header = false;
  while (std::fgets(line, sizeof line, in))
    if (std::strncmp(line, "######", 6) == 0) {
      header = true;
      break;
    }
  if (!header) std::rewind(in);
  double v[6] = {0, 0, 0, 0, 0, 0};
  int status = 0;
  const int n = readvalues(in, 6, v, &status);
  std::fclose(in);
  if (n != 6) {
    const char* lines[] = {"Badly formatted existing spindle file.\nSpindle points record does not have 6 numbers."};
    mtErrorDialog("Spindle Points Record", lines, 1);
    return -1;
  }
  if (status != 0) {
    const char* lines[] = {"Badly formatted existing spindle file."};
    mtErrorDialog("Spindle Points Record", lines, 1);
    return -1;
  }
  for (int k = 0; k < 3; ++k) {
    wheel[k] = v[k];
    spindle[k] = v[3 + k];
  }
  // A new work file: "evt_onespindle_file.txt", or numbered
  // when that name is taken.
  std::string chosen;
  int counter = 0;
  if (!ZR_EVTWIZ_create_work_file("evt_onespindle_file", &counter, &chosen)) return -1;
  // The run's own: the rule that takes it keeps its content, and whatever
  // way the run ends the file does not stay in the folder.
  ZR_EVTWIZ_note_work_file(chosen);
  std::FILE* out = ZR_EVTWIZ_open_work_file(chosen.c_str(), false);
  if (!out) {
    ZR_EVTWIZ_report_unwritable_file("Spindle Points Record", chosen.c_str());
    return -1;
  }
  const int written = std::fprintf(out, "%f %f %f %f %f %f\n", 0.0, 0.0, 0.0, v[3] - v[0], v[4] - v[1], v[5] - v[2]);
  if (std::fclose(out) != 0 || written < 0) {
    ZR_EVTWIZ_report_unwritable_file("Spindle Points Record", chosen.c_str());
    return -1;
  }
  ZR_EVTWIZ_make_file_writable(chosen.c_str());
  *path = chosen;
  return 0;
}

int ZR_EVTWIZ_create_tire_body_part(const char* name, tag_t* part) {
  *part = NULL_TAG;
  if (ZR_ask_pdm_integration_active()) {
    char* decoded = nullptr;
    if (int rc = KZMGR_decode_cli_part_file(name, &decoded)) return rc;
    const std::string item = bodyTakeText(decoded);
    // This host has no template service: under product-data management the
    // part is made as a native part of the decoded name.
    return HK_PART_new(item.c_str(), bodyUnits(), part);
  }
  const int units = bodyUnits();
  if (int rc = HK_PART_new(name, units, part)) {
    *part = NULL_TAG;
    const char* lines[] = {"Creating new file fails"};
    mtErrorDialog("Create Part", lines, 1);
    return rc;
  }
  return 0;
}

std::string ZR_EVTWIZ_tire_body_rule_value(const ZR_EVTWIZ_tire_body_inputs_s& in) {
  const ZR_EVTWIZ_profile_table_s& table = *ZR_EVTWIZ_ask_profile_table();
  std::string v = "{ class, %kz_zr_evt_envelope";
  v += ", comment, {\"\"}";
  if (!in.motionFile.empty()) v += ", motion_file, " + tessun::ruleStringLiteral(in.motionFile);
  v += ", tire_points, " + bodyTirePoints(table);
  v += bodyFormat(", concav_sens, %f", in.concavSens);
  v += bodyFormat(", radial_angstart, %f", in.angleStart);
  v += bodyFormat(", radial_angend, %f", in.angleEnd);
  v += bodyFormat(", wheel_cl_offset, %f", 0.0);
  if (in.profile) {
    v += bodyFormat(", rim_diameter, %f", in.rimDiameter);
    v += std::string(", mirror_flag, ") + (in.rimMirror ? "TRUE" : "FALSE");
  } else {
    v += ", rim_diameter, 0.0, mirror_flag, TRUE";
  }
  if (in.envelopeOffset) v += ", envelope_offset, TRUE, offvalues, " + bodyOffsetValues(table);
  v += bodyFormat(", layer_option, %d", ZR_EVTWIZ_default_integer("ZR_TE_LAYER_OPTION", 1));
  v += bodyFormat(", wireframe_layer, %d", ZR_EVTWIZ_default_integer("ZR_TE_WIREFRAME_LAYER", 1));
  v += bodyFormat(", sec_1_layer, %d", ZR_EVTWIZ_default_integer("ZR_TE_SECTION_1_LAYER", 1));
  v += bodyFormat(", surface_layer, %d", ZR_EVTWIZ_default_integer("ZR_TE_SURFACE_LAYER", 101));
  v += bodyFormat(", profile_layer, %d", ZR_EVTWIZ_default_integer("ZR_TE_PROFILE_LAYER", 201));
  v += bodyFormat(", spindle_line_layer, %d", ZR_EVTWIZ_default_integer("ZR_TE_SPINDLE_LINE_LAYER", 200));
  // Read as the other layer keys are; the rule takes no pair of them.
  (void)ZR_EVTWIZ_default_integer("ZR_TE_WHEEL_CSYS_LAYER", 1);
  (void)ZR_EVTWIZ_default_integer("ZR_TE_TEMPLATE_GEOMETRY_LAYER", 1);
  v += bodyFormat(", trim_dist_spindle, %f", in.inch ? ZR_EVTWIZ_default_real("ZR_TE_TRIM_DIST_SPINDLE_EU", 3.0)
                                                     : ZR_EVTWIZ_default_real("ZR_TE_TRIM_DIST_SPINDLE_MU", 75.0));
  v += bodyFormat(", surface_tol, %f", in.inch ? ZR_EVTWIZ_default_real("ZR_TE_SURFACE_TOL_EU", 0.04)
                                               : ZR_EVTWIZ_default_real("ZR_TE_SURFACE_TOL_MU", 1.0));
  return v + " }";
}

int ZR_EVTWIZ_create_tire_body_rule(Corvane::ZR_EVTWIZ_analysis_group* group, int mode, tag_t* body, double wheel[3],
                                    double spindle[3], bool* readSpindle) {
  *body = NULL_TAG;
  ZR_EVTWIZ_clean_profile_points();
  int mark = 0;
  if (int rc = UNDO_KZ_set_mark(1, "CREATE RULE", &mark))
    throw Corvane::Error::Exception(rc, "Failed to set mark before create rule");
  int previous = 0;
  if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previous)) {
    char text[64];
    std::snprintf(text, sizeof text, "Failed to make mark %d important", mark);
    ZR_EVTWIZ_roll_back_temporary_mark(mark);
    throw Corvane::Error::Exception(rc, text);
  }
  try {
    const int status = bodyWriteRule(group, mode, body, wheel, spindle, readSpindle);
    ZR_EVTWIZ_end_temporary_mark(mark, kBodySource, __LINE__);
    return status;
  } catch (const Corvane::Error::Exception&) {
    // What the rule's writing began goes; the failure passes on.
    ZR_EVTWIZ_roll_back_temporary_mark(mark);
    throw;
  }
}

namespace {

int bodyWriteRule(Corvane::ZR_EVTWIZ_analysis_group* group, int mode, tag_t* body, double wheel[3],
                  double spindle[3], bool* readSpindle) {
  using namespace Corvane;
  WIZARD_app* app = group->askApp();
  ZR_EVTWIZ_tire_body_inputs_s in;
  in.inch = bodyUnits() == 2;
  auto* obj = ZR_EVTWIZ_group_at<ZR_EVTWIZ_obj_group>(app, ZR_EVTWIZ_OBJECT_GROUP);
  in.profile = obj && obj->askDefinition() == 1;
  if (in.profile)
    if (auto* wheelStep = ZR_EVTWIZ_step_at<ZR_EVTWIZ_wheel_step>(app, ZR_EVTWIZ_OBJECT_GROUP, 4)) {
      in.rimDiameter = wheelStep->askRimDiameter();
      in.rimMirror = wheelStep->askRimMirror();
    }
  if (auto* smooth = ZR_EVTWIZ_step_at<ZR_EVTWIZ_smooth_step>(app, ZR_EVTWIZ_ENVELOPE_GROUP, 0))
    in.concavSens = smooth->askConCavSensi();
  if (auto* angle = ZR_EVTWIZ_step_at<ZR_EVTWIZ_angle_step>(app, ZR_EVTWIZ_ENVELOPE_GROUP, 1)) {
    in.angleStart = angle->askStartAngle();
    in.angleEnd = angle->askEndAngle();
  }
  auto* motion = ZR_EVTWIZ_group_at<ZR_EVTWIZ_motion_group>(app, ZR_EVTWIZ_MOTION_GROUP);
  const int motionOption = motion ? motion->askMotionOption() : 0;
  if (auto* offset = ZR_EVTWIZ_step_at<ZR_EVTWIZ_offset_step>(app, ZR_EVTWIZ_ENVELOPE_GROUP, 2))
    in.envelopeOffset = offset->askEnvelopeOffset();
  int status = 0;
  if (motionOption != 4) {
    char* file = nullptr;
    if (motion) motion->askMotionFile(&file);
    const std::string spindleFile = bodyTakeText(file);
    std::string onePosition;
    if (ZR_EVTWIZ_write_one_position_spindle_file(spindleFile.c_str(), &onePosition, wheel, spindle) == 0) {
      in.motionFile = onePosition;
      *readSpindle = true;
    }
    char instancePath[512];
    std::snprintf(instancePath, sizeof instancePath, "Root:%s:", kTireBodyRule);
    int oldCount = 0;
    tag_t* oldCurves = nullptr;
    if (mode == 1) {
      char listPath[600];
      std::snprintf(listPath, sizeof listPath, "%soutput_curve_list:", instancePath);
      // The previous rule's curves; a rule that made none has none.
      if (ZR_RL_ask_objs_list(listPath, &oldCount, &oldCurves) != 0) {
        oldCount = 0;
        oldCurves = nullptr;
      }
    }
    const std::string value = ZR_EVTWIZ_tire_body_rule_value(in);
    status = ZR_RL_create_rule_no_update("Root:", kTireBodyRule, "Child", value.c_str(), nullptr);
    // The rule engine refused the rule: the user is told, and the part is
    // still made and placed without it.
    if (status != 0) Corvane::Error::Exception(status).report(kBodySource, __LINE__);
    if (status == 0 && !in.motionFile.empty()) {
      if (int rc = ZR_EVT_store_data_file_into_rl(in.motionFile.c_str(), instancePath, 0)) {
        SM_free(oldCurves);
        ERROR_raise(rc);
      }
    }
    try {
      bodyCheck(ZR_update_do_update());
      bodyCheck(ZR_update_do_update());
      if (oldCount > 0) bodyCheck(HK_OBJ_delete_array_of_objects(oldCount, oldCurves));
    } catch (...) {
      SM_free(oldCurves);
      throw;
    }
    SM_free(oldCurves);
    // The rule holds the one-position file's content now: the file goes,
    // under an undo mark of its own. A file that cannot be deleted is
    // reported and stays in the folder; the rule stays as it is written.
    if (!in.motionFile.empty()) {
      try {
        tessun::InnerMark mark(nullptr, false, tessun::MarkSetFailure::kGoOn, kBodySource, __LINE__);
        mark.write(kBodySource, __LINE__, [&in] { ZR_EVTWIZ_remove_work_file(in.motionFile); });
      } catch (const tessun::ReportedFailure&) {
      }
    }
    if (status == 0) {
      char path[600];
      std::snprintf(path, sizeof path, "%starget_obj_tag:", instancePath);
      KBL_rule_value_t* evaluated = nullptr;
      bodyCheck(HK_RL_evaluate_rule(path, &evaluated));
      const std::unique_ptr<KBL_rule_value_t, void (*)(KBL_rule_value_t*)> value(evaluated, KBL_free_rule_value);
      int psTag = 0;
      bodyCheck(HK_RL_ask_integer(value.get(), &psTag));
      // A rule that built no body gives none.
      const int rc = HK_PS_ask_object_of_ps_tag(psTag, body);
      if (rc != 0 && rc != kBodyNoKernelBody) ERROR_raise(rc);
    }
  } else {
    bodyCheck(ZR_update_do_update());
    bodyCheck(ZR_update_do_update());
  }
  return status;
}

}  // namespace

namespace Corvane {

void ZR_EVTWIZ_analysis_group::askChildObjects(int* count, tag_t** objects) {
  ZR_EVTWIZ_no_child_objects(count, objects);
}

const char* ZR_EVTWIZ_analysis_group::askChildNodeIcon(unsigned int) { return SM_string_copy("calculator_sc.bmp"); }

char* ZR_EVTWIZ_analysis_group::askChildNodeName(unsigned int) { return SM_string_copy("Envelope Tire Body"); }

bool ZR_EVTWIZ_analysis_group::isAvailable() {
  WIZARD_app* app = askApp();
  auto* welcomeStep = ZR_EVTWIZ_step_at<ZR_EVTWIZ_design_step>(app, ZR_EVTWIZ_WELCOME_GROUP, 0);
  auto* welcome = ZR_EVTWIZ_group_at<ZR_EVTWIZ_wel_group>(app, ZR_EVTWIZ_WELCOME_GROUP);
  if (!welcomeStep || !welcomeStep->askStatus() || !welcome) return false;
  auto done = [&](int group, int step) {
    auto* s = ZR_EVTWIZ_step_at<ZR_EVTWIZ_design_step>(app, group, step);
    return s && s->askStatus();
  };
  if (welcome->askMotionEnvelope()) return welcome->askClearanceBrowser() && done(ZR_EVTWIZ_ENVELOPE_GROUP, 2);
  if (!welcome->askClearanceBrowser() || !done(ZR_EVTWIZ_MOTION_GROUP, 0)) return false;
  auto* motion = ZR_EVTWIZ_group_at<ZR_EVTWIZ_motion_group>(app, ZR_EVTWIZ_MOTION_GROUP);
  const int option = motion ? motion->askMotionOption() : 0;
  return done(ZR_EVTWIZ_MOTION_GROUP, option == 0 ? 1 : option == 1 ? 8 : 9);
}

void ZR_EVTWIZ_analysis_group::apply() {
  auto* app = dynamic_cast<ZR_EVTWIZ_app*>(askApp());
  int type = 0;
  double origin[3], matrix[9];
  ZR_EVTWIZ_ask_vehicle_csys(&type, origin, matrix);
  if (auto* step = dynamic_cast<ZR_EVTWIZ_design_step*>(getCurrentStep())) step->setStatus(true);
  const bool edit = app && app->isEdit();
  auto* welcome = ZR_EVTWIZ_group_at<ZR_EVTWIZ_wel_group>(app, ZR_EVTWIZ_WELCOME_GROUP);
  const bool clearance = welcome && welcome->askClearanceBrowser();
  auto* obj = ZR_EVTWIZ_group_at<ZR_EVTWIZ_obj_group>(app, ZR_EVTWIZ_OBJECT_GROUP);
  const int definition = obj ? obj->askDefinition() : 0;
  const double shift = obj ? obj->askWheelOffset() : 0.0;
  auto* bodyStep = ZR_EVTWIZ_step_at<ZR_EVTWIZ_tirebody_step>(app, ZR_EVTWIZ_TIRE_BODY_GROUP, 0);
  std::string name;
  if (bodyStep) {
    char* file = nullptr;
    bodyStep->askTireFilename(&file);
    name = bodyTakeText(file);
  }
  bool failed = false;
  double wheel[3] = {0, 0, 0}, spindle[3] = {0, 0, 0};
  bool read = false;
  tag_t body = NULL_TAG;

  // An edited envelope whose tire body was lost: the part re-opened by name
  // and placed again.
  if (edit && clearance && !name.empty() && definition == 1 && askMovingCompInstTag() == NULL_TAG) {
    const tag_t work = CONTEXT_ask_work_part();
    tag_t part = PART_ask_part_tag(name.c_str());
    if (part == NULL_TAG) {
      int exists = 0;
      bodyCheck(CFI_ask_file_exist(name.c_str(), &exists));
      if (exists) {
        PART_load_status_s status;
        bodyCheck(BASE_open_part_quietly(name.c_str(), &part, &status));
      }
    }
    if (part == NULL_TAG) {
      failed = true;
    } else {
      bodyCheck(HK_PART_set_display_part(part));
      KBL_init_part(part);
      if (bodyVehicleCsys(type, origin, matrix)) (void)ZR_EVTWIZ_create_tire_body_rule(this, 1, &body, wheel, spindle, &read);
      bodyCheck(HK_PART_set_display_part(work));
      double at[3];
      bodyPlacement(wheel, spindle, shift, false, origin, matrix, at);
      setMovingCompInstTag(bodyAddComponent(work, name, at));
    }
  }
  if (getCurrentStepInt() != 0) return;

  tag_t loaded = PART_ask_part_tag(name.c_str());
  bool existed = false;
  if (loaded != NULL_TAG && bodySaved(loaded)) {
    if (loaded != CONTEXT_ask_work_part()) {
      bodyCheck(HK_PART_set_display_part(loaded));
      KBL_init_part(loaded);
      if (bodyVehicleCsys(type, origin, matrix)) {
        (void)ZR_EVTWIZ_create_tire_body_rule(this, 1, &body, wheel, spindle, &read);
        if (body != NULL_TAG) {
          ZR_UTIL_fit_view(NULL_TAG, 1.0);
          ZR_EVTWIZ_save_run_part(loaded);
        }
      }
    }
    existed = true;
  } else {
    tag_t part = NULL_TAG;
    if (loaded != NULL_TAG) {
      bodyCheck(HK_PART_set_display_part(loaded));
      part = loaded;
    } else {
      // The File New dialog makes the part only when the user accepted it
      // for the name the step holds: after a cancelled Browse, or a name
      // typed since, the name is made as any other.
      bool made = false;
      if (Vestibel::FileNewUiType* fileNew = bodyStep ? bodyStep->GetFileNewUi() : nullptr) {
        made = tessun::commitFileNew(fileNew, name.c_str(), &part);
        ZR_UTIL_delete_builder_object(fileNew);
        bodyStep->SetFileNewUi(nullptr);
      }
      if (!made && ZR_EVTWIZ_create_tire_body_part(name.c_str(), &part) != 0) part = NULL_TAG;
    }
    if (part != NULL_TAG) {
      KBL_init_part(CONTEXT_ask_work_part());
      bodyCheck(ZR_update_csys(CONTEXT_ask_work_part(), type, origin, matrix));
      (void)ZR_EVTWIZ_create_tire_body_rule(this, 0, &body, wheel, spindle, &read);
      if (body != NULL_TAG) {
        ZR_UTIL_fit_view(NULL_TAG, 1.0);
        ZR_EVTWIZ_save_run_part(CONTEXT_ask_work_part());
      }
    }
  }
  const tag_t assembly = askAssemblyPartTag();
  if (assembly == NULL_TAG) return;
  bodyCheck(HK_PART_set_display_part(assembly));
  double at[3];
  bodyPlacement(wheel, spindle, shift, true, origin, matrix, at);
  if ((edit || existed) && !failed) {
    if (askMovingCompInstTag() != NULL_TAG) bodyMoveInstance(askMovingCompInstTag(), at);
  } else {
    setMovingCompInstTag(bodyAddComponent(assembly, name, at));
  }
  bodyCheck(HK_LAYER_set_status(ZR_EVTWIZ_default_integer("ZR_TE_SURFACE_LAYER", 101), 2));
  ZR_UTIL_fit_view(NULL_TAG, 1.0);
  bodyCheck(ZR_update_do_update());
}

}  // namespace Corvane
