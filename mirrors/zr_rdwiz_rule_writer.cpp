// The reflection data wizard's finish: the %kz_zr_reflection_data instance
// written from the groups under the finish's own undo mark, with its face
// point and direction added as rules of the instance, and, for a new
// instance, the user told which data the rule class did not reflect fully.
// A failed write is reported, undone to that mark, and ends the run as the
// reported failure it is, so that the run's work is undone too.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_rule_selection.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/groups.h"
#include "host/part.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "mirrors/zr_rdwiz_app.h"
#include "mirrors/zr_rdwiz_rule.h"

// Sets the rule's Thickness_Dir flag from whether the eye lies on the side the face direction
// points to. Only the sign of d decides the result. Example: face point (0,0,0), direction (0,0,1)
// and eye (0,0,10) give u = (0,0,10), length 10, d = 1 and acos 0, so "True". An eye at (0,0,-10)
// gives d = -1, so "False".
const char* ZR_RDWIZ_thickness_dir(const double facePoint[3], const double direction[3], const double eye[3]) {
  double u[3];
  // u runs from the face point to the eye. Dividing by its length below removes the eye's
  // distance, so only its direction counts.
  for (int k = 0; k < 3; ++k) u[k] = eye[k] - facePoint[k];
  const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  // An eye on the face point gives no way to it: the cosine is then not a
  // number and counts as pointing away.
  double d = (direction[0] * u[0] + direction[1] * u[1] + direction[2] * u[2]) / length;
  // direction is not divided by its own length, so d can pass 1 for a long vector, and rounding
  // can push it just past 1 or -1. Clamping keeps acos defined without changing the sign of d.
  if (d > 1.0) d = 1.0;
  if (d < -1.0 || std::isnan(d)) d = -1.0;
  // acos(d) is at least a right angle exactly when d <= 0. So an eye lying in the plane through
  // the face point across the direction (d = 0) also gives "False".
  return std::acos(d) >= 1.5707963267948966 ? "False" : "True";
}

// Each row binds a rule parameter name and its literal kind to one field of ZR_RDWIZ_rule_data.
// writeRows writes the parameters in this table's order.
const std::vector<tessun::ParamRow<ZR_RDWIZ_rule_data>>& ZR_RDWIZ_rule_rows() {
  using D = ZR_RDWIZ_rule_data;
  using L = tessun::Literal;
  // Function-local static: it is built on the first call and shared by every later call.
  static const std::vector<tessun::ParamRow<D>> rows = {
      {"Unit", L::kInteger, &D::unit},
      {"Eye_Point", L::kText, &D::eyePoint},
      {"Windshield", L::kText, &D::windshield},
      {"WindshieldCollector", L::kText, &D::windshieldCollector},
      {"Thickness_Dir", L::kFlagTitle, &D::thicknessDir},
      {"Refraction_Index", L::kNumber, &D::refractionIndex},
      {"Thickness", L::kNumber, &D::thickness},
      {"Input_data", L::kText, &D::inputData},
      {"InputDataCollector", L::kText, &D::inputDataCollector},
      {"Resolution", L::kInteger, &D::resolution},
      {"Create_Reflect_Data", L::kFlagTitle, &D::createReflectData},
      {"Reflect_Data_Color", L::kInteger, &D::reflectDataColor},
      {"Reflect_Data_Layer", L::kInteger, &D::reflectDataLayer},
      {"Create_Refract_Data", L::kFlagTitle, &D::createRefractData},
      {"Refract_Data_Color", L::kInteger, &D::refractDataColor},
      {"Refract_Data_Layer", L::kInteger, &D::refractDataLayer},
      {"Create_Reflect_Trace_Curves", L::kFlagTitle, &D::createReflectTrace},
      {"Reflect_Trace_Curves_Color", L::kInteger, &D::reflectTraceColor},
      {"Reflect_Trace_Curves_Layer", L::kInteger, &D::reflectTraceLayer},
      {"Create_Refract_Trace_Curves", L::kFlagTitle, &D::createRefractTrace},
      {"Refract_Trace_Curves_Color", L::kInteger, &D::refractTraceColor},
      {"Refract_Trace_Curves_Layer", L::kInteger, &D::refractTraceLayer},
      {"Accuracy", L::kInteger, &D::accuracy},
      {"Eye_Point_Name", L::kString, &D::eyePointName},
  };
  return rows;
}

namespace {

// The fields of each output's display values, in ZR_RDWIZ_output order.
struct RdOutputFields {
  // Member pointers let one loop read or write each output's create, color and layer fields
  // through a single table entry.
  bool ZR_RDWIZ_rule_data::*create;
  int ZR_RDWIZ_rule_data::*color;
  int ZR_RDWIZ_rule_data::*layer;
};
// Entry i matches index i of the display record's create, color and layer arrays. The order is
// reflect data, refract data, reflect trace curves, refract trace curves.
const RdOutputFields kRdOutputFields[4] = {
    {&ZR_RDWIZ_rule_data::createReflectData, &ZR_RDWIZ_rule_data::reflectDataColor,
     &ZR_RDWIZ_rule_data::reflectDataLayer},
    {&ZR_RDWIZ_rule_data::createRefractData, &ZR_RDWIZ_rule_data::refractDataColor,
     &ZR_RDWIZ_rule_data::refractDataLayer},
    {&ZR_RDWIZ_rule_data::createReflectTrace, &ZR_RDWIZ_rule_data::reflectTraceColor,
     &ZR_RDWIZ_rule_data::reflectTraceLayer},
    {&ZR_RDWIZ_rule_data::createRefractTrace, &ZR_RDWIZ_rule_data::refractTraceColor,
     &ZR_RDWIZ_rule_data::refractTraceLayer},
};

}  // namespace

// Flattens the display group's record into the rule fields. ZR_RDWIZ_rule_display below is its
// inverse, so a round trip gives back the same values.
void ZR_RDWIZ_rule_set_display(ZR_RDWIZ_rule_data* d, const Corvane::ZR_RDWIZ_display_s& display) {
  d->resolution = display.resolution;
  d->accuracy = display.accuracy;
  // The count of 4 matches kRdOutputFields, so each of display's three arrays must hold at least 4
  // entries.
  for (int i = 0; i < 4; ++i) {
    d->*kRdOutputFields[i].create = display.create[i];
    d->*kRdOutputFields[i].color = display.color[i];
    d->*kRdOutputFields[i].layer = display.layer[i];
  }
}

Corvane::ZR_RDWIZ_display_s ZR_RDWIZ_rule_display(const ZR_RDWIZ_rule_data& d) {
  Corvane::ZR_RDWIZ_display_s display;
  display.resolution = d.resolution;
  display.accuracy = d.accuracy;
  for (int i = 0; i < 4; ++i) {
    display.create[i] = d.*kRdOutputFields[i].create;
    display.color[i] = d.*kRdOutputFields[i].color;
    display.layer[i] = d.*kRdOutputFields[i].layer;
  }
  return display;
}

// Handles the codes one at a time in table order, 3 then 2 then 1. For each code it highlights the
// matching input objects, shows one modal dialog and then unhighlights them. Codes 3 and 2 open an
// error dialog and code 1 a warning. Any other code, 0 included, opens none.
void ZR_RDWIZ_report_missed_data(int dataCount, const tag_t* data, int codeCount, const int* codes) {
  struct Report {
    int code;
    bool error;
    const char* message;
  };
  // The order of this table is the order in which the dialogs appear.
  static const Report kReports[] = {
      {3, true, "The highlighted input data intersects the target face."},
      {2, true, "The highlighted input data totally missed the face."},
      {1, false, "The highlighted input data partially missed the face."},
  };
  for (const Report& report : kReports) {
    std::vector<tag_t> objects;
    // Stops at the shorter of the two arrays. With dataCount 3 and codeCount 2, only the first two
    // objects are checked.
    for (int i = 0; i < codeCount && i < dataCount; ++i)
      if (codes[i] == report.code) objects.push_back(data[i]);
    // A code that no object has shows no dialog.
    if (objects.empty()) continue;
    // The objects stay highlighted while the dialog is open, so the user sees which objects the
    // message means.
    for (tag_t object : objects) DSS_HILT_highlight_object(object);
    const char* lines[] = {report.message};
    if (report.error)
      mtErrorDialog("Input Data Validation", lines, 1);
    else
      mtWarningDialog("Input Data Validation", lines, 1);
    for (tag_t object : objects) DSS_HILT_unhighlight_object(object);
  }
}

namespace Corvane {

namespace {

constexpr const char* kRdRuleClass = "%kz_zr_reflection_data";
const tessun::FinishPolicy kFinish = {"zr_rdwiz_app_definitions", "Create Reflection Data", kRdRuleClass,
                                      true,                       true,                     false};

// Turns any nonzero host return code into a raised error. Each checked call below either succeeds
// or ends the write.
void rdWriterCheck(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

// pattern must take three doubles. snprintf cuts off output longer than the 200-character buffer
// instead of writing past it.
std::string rdFormat(const char* pattern, double x, double y, double z) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, x, y, z);
  return text;
}

}  // namespace

void ZR_RDWIZ_app::onFinish() {
  ZR_RDWIZ_eye_group* eyeGroup = askEyeGroup();
  ZR_RDWIZ_face_group* faceGroup = askFaceGroup();
  ZR_RDWIZ_data_group* dataGroup = askDataGroup();
  ZR_RDWIZ_display_group* displayGroup = askDisplayGroup();
  // Applying here stores the display step's values and marks it done before the write reads
  // askDisplay.
  if (displayGroup->askReadyForApply()) displayGroup->apply();
  char ruleName[tessun::kNameBufferSize];
  askRuleName(ruleName);

  // runFinish calls this lambda. Every group value is read inside it rather than before runFinish.
  auto write = [&](tessun::FinishWrite& run) {
    const bool edit = isEdit();
    tag_t eye = NULL_TAG;
    eyeGroup->askEyePoint(&eye);
    double eyeXyz[3] = {0.0, 0.0, 0.0};
    // The eye's coordinates are needed only for the thickness direction below.
    rdWriterCheck(ES_ask_coordinates_of_point(eye, eyeXyz));
    int count = 0;
    tag_t* tags = nullptr;
    tag_t collector = NULL_TAG;
    faceGroup->askFaceObjs(&count, &tags);
    faceGroup->askFaceCollector(&collector);
    tessun::RuleSelection faces = tessun::heldSelection(count, tags, collector);
    double facePoint[3] = {0.0, 0.0, 0.0}, faceDir[3] = {0.0, 0.0, 0.0};
    faceGroup->askFaceDir(facePoint, faceDir);
    double index = 0.0, thickness = 0.0;
    faceGroup->askFaceParameters(&index, &thickness);
    // count, tags and collector are reused here. The face selection was already built from their
    // earlier values.
    dataGroup->askDataObjs(&count, &tags);
    dataGroup->askDataCollector(&collector);
    tessun::RuleSelection data = tessun::heldSelection(count, tags, collector);
    const ZR_RDWIZ_display_s display = displayGroup->askDisplay();

    // The eye tag is converted in place, so the reference and name written below belong to the
    // work-part object.
    ZRINT_convert_selected_objs_to_work_part(1, &eye);
    // all gathers the objects the extraction table is built from. dropped gathers the collectors
    // that the update deletes.
    std::vector<tag_t> all, dropped;
    tessun::keepCollectorInWork(&faces, &all, &dropped);
    tessun::keepCollectorInWork(&data, &all, &dropped);
    tessun::ExtractionTableHold table;
    rdWriterCheck(DIEDES_UTILS_create_extraction_table(askFrec(), static_cast<int>(all.size()),
                                               all.empty() ? nullptr : all.data(), &table.table));
    // Both selections are mapped through the same table, which was built from both.
    tessun::mapSelection(&faces, table.table);
    tessun::mapSelection(&data, table.table);

    const std::string& name = run.instance();
    // Example: the instance "rd1" gives "root:rd1:". The face point, normal and error_no rules are
    // all addressed under this path.
    const std::string parent = "root:" + name + ":";
    if (!tessun::checkNameFits(parent.c_str(), "rule path"))
      throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A rule path does not fit the wizard's name buffers");

    ZR_RDWIZ_rule_data d;
    d.unit = PART_ask_units(CONTEXT_ask_work_part());
    d.eyePoint = tessun::ruleReference(eye);
    char* eyeName = nullptr;
    // The name goes into its holder before the return code is checked, so the holder exists on the
    // raising path too.
    const int named = HK_OBJ_ask_name(eye, &eyeName);
    tessun::HostString heldEyeName(eyeName);
    rdWriterCheck(named);
    // A null name becomes the empty string.
    d.eyePointName = eyeName ? eyeName : "";
    d.windshield = tessun::selectionListText(faces);
    d.windshieldCollector = tessun::selectionCollectorText(faces);
    d.thicknessDir = std::string(ZR_RDWIZ_thickness_dir(facePoint, faceDir, eyeXyz)) == "True";
    d.refractionIndex = index;
    d.thickness = thickness;
    d.inputData = tessun::selectionListText(data);
    d.inputDataCollector = tessun::selectionCollectorText(data);
    ZR_RDWIZ_rule_set_display(&d, display);
    tessun::ParameterList p;
    // Writes the fields of d into p following the row table's order.
    tessun::writeRows(ZR_RDWIZ_rule_rows(), d, &p);
    rdWriterCheck(p.createChildRule(CONTEXT_ask_work_part(), "root:", name, kRdRuleClass));
    // The update also deletes the collectors dropped above.
    for (tag_t dead : dropped) rdWriterCheck(UPDATE_log_entity_to_delete(dead));
    // The instance exists after this update, before its face point and normal rules are added
    // under it.
    rdWriterCheck(UPDATE_do_update());
    // %f gives six decimals. Example: (1,2,3) becomes "Point(1.000000,2.000000,3.000000)".
    rdWriterCheck(ZR_RL_create_rule_no_update(parent.c_str(), "%face_pnt", "Point",
                                      rdFormat("Point(%f,%f,%f)", facePoint[0], facePoint[1], facePoint[2]).c_str(),
                                      nullptr));
    rdWriterCheck(ZR_RL_create_rule_no_update(parent.c_str(), "%face_normal", "Vector",
                                      rdFormat("Vector(%f,%f,%f)", faceDir[0], faceDir[1], faceDir[2]).c_str(),
                                      nullptr));
    // An edit ends here, so the missed-data check runs only for a new instance.
    if (edit) return;
    // This second update evaluates the instance with its face point and normal before error_no is
    // read.
    rdWriterCheck(UPDATE_do_update());
    int codeCount = 0;
    int* codes = nullptr;
    const int rc = ZR_RL_ask_integer_list((parent + "error_no:").c_str(), &codeCount, &codes);
    // The list goes into its holder before rc is checked, as with the eye name above.
    tessun::HostArray<int> heldCodes(codes);
    rdWriterCheck(rc);
    // The codes are matched to data's objects by position.
    ZR_RDWIZ_report_missed_data(static_cast<int>(data.objects.size()), data.objects.data(), codeCount, codes);
  };
  // Stays 0 when the failure handler is never called. The throw below then uses
  // ERROR_INTERNAL_CODE.
  int failedCode = 0;
  // Only records the code. true is the value this handler hands back to runFinish.
  auto failed = [&](int code) {
    // The failure is reported already; the run ends with it.
    failedCode = code;
    return true;
  };
  tessun::runFinish(this, kFinish, isEdit(), ruleName, write, failed);
  // The loop ends after a finish whatever its result; a failed write must
  // not end as a finished run that keeps the run's work.
  if (!askFinishResult()) throw tessun::ReportedFailure(failedCode ? failedCode : ERROR_INTERNAL_CODE);
}

}  // namespace Corvane
