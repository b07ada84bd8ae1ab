// The stone impingement application: its registration and stored names, the
// wizard loop (which ends after every finish), Next and Back, the check
// before finishing, and the finish that writes the %kz_zr_stone_impingement
// rule instance with its 25 parameters.
#include "occupant_checks/zr_siwiz_app.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/display.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/undo.h"
#include "occupant_checks/zr_siwiz_rule.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_SIWIZ_app, ZR_WIZ_app, 0x10, "Corvane::ZR_WIZ_app", "Corvane::ZR_SIWIZ")

namespace {
const tessun::ClassRegistrar<ZR_SIWIZ_app> siAppRegistrar;

constexpr const char* kSiRuleClass = "%kz_zr_stone_impingement";

// The finish writes inside its own mark "SI analysis", which stays after a
// written finish; a failed mark stops the finish.
const tessun::FinishPolicy kSiFinish = {"zr_siwiz_app_definitions", "SI analysis", kSiRuleClass, true, false, false};

void logForDeletion(tag_t collector) {
  if (collector == NULL_TAG) return;
  if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
}

// The faces a group holds; a dropped collector is logged for deletion.
ZR_SIWIZ_face_set collectFaces(int count, tag_t* faces, tag_t collector) {
  tessun::HostArray<tag_t> held(faces);
  ZR_SIWIZ_face_set set;
  set.faces.assign(faces, faces + (faces ? count : 0));
  set.collector = collector;
  if (collector != NULL_TAG && !ZRINT_objs_is_in_work_part(count, faces, true)) {
    logForDeletion(collector);
    set.collector = NULL_TAG;
  }
  return set;
}

// The face list and collector parameters of a face set: a kept collector
// gives the collector and no faces; otherwise the faces as the work-part
// objects the extraction table maps them to.
std::pair<std::string, std::string> faceParameters(const ZR_SIWIZ_face_set& set, DIEDES_extraction_table_p table) {
  if (set.collector != NULL_TAG) return {"{}", "{" + tessun::ruleReference(set.collector) + "}"};
  std::vector<tag_t> mapped(set.faces.size());
  if (!set.faces.empty())
    if (int rc = ZR_map_from_extraction_table(table, static_cast<int>(set.faces.size()), set.faces.data(),
                                              mapped.data()))
      ERROR_raise(rc);
  // The instance refers to work-part objects: a face of the work part
  // picked in the displayed assembly is the face itself.
  if (!mapped.empty()) ZRINT_convert_selected_objs_to_work_part(static_cast<int>(mapped.size()), mapped.data());
  std::vector<std::string> references;
  for (tag_t face : mapped) references.push_back(tessun::ruleReference(face));
  return {tessun::ruleList(references), "{}"};
}

// The extraction table a finish registers; freed however the finish ends.
struct TableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~TableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

}  // namespace

ZR_SIWIZ_app* ZR_SIWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  return tessun::createObject<ZR_SIWIZ_app>(ZR_SIWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}


ZR_SIWIZ_tire_group* ZR_SIWIZ_app::askTireGroup() {
  return static_cast<ZR_SIWIZ_tire_group*>(getGroupAtIndex(ZR_SIWIZ_TIRE_GROUP));
}
ZR_SIWIZ_bdface_group* ZR_SIWIZ_app::askBdfaceGroup() {
  return static_cast<ZR_SIWIZ_bdface_group*>(getGroupAtIndex(ZR_SIWIZ_BDFACE_GROUP));
}
ZR_SIWIZ_bkface_group* ZR_SIWIZ_app::askBkfaceGroup() {
  return static_cast<ZR_SIWIZ_bkface_group*>(getGroupAtIndex(ZR_SIWIZ_BKFACE_GROUP));
}
ZR_SIWIZ_display_group* ZR_SIWIZ_app::askDisplayGroup() {
  return static_cast<ZR_SIWIZ_display_group*>(getGroupAtIndex(ZR_SIWIZ_DISPLAY_GROUP));
}
ZR_SIWIZ_tire_step* ZR_SIWIZ_app::askTireStep() {
  return static_cast<ZR_SIWIZ_tire_step*>(askTireGroup()->getStepAtIndex(0));
}
ZR_SIWIZ_bdface_step* ZR_SIWIZ_app::askBdfaceStep() {
  return static_cast<ZR_SIWIZ_bdface_step*>(askBdfaceGroup()->getStepAtIndex(0));
}
ZR_SIWIZ_bkface_step* ZR_SIWIZ_app::askBkfaceStep() {
  return static_cast<ZR_SIWIZ_bkface_step*>(askBkfaceGroup()->getStepAtIndex(0));
}
ZR_SIWIZ_option1_step* ZR_SIWIZ_app::askOption1Step() {
  return static_cast<ZR_SIWIZ_option1_step*>(askDisplayGroup()->getStepAtIndex(0));
}
ZR_SIWIZ_option2_step* ZR_SIWIZ_app::askOption2Step() {
  return static_cast<ZR_SIWIZ_option2_step*>(askDisplayGroup()->getStepAtIndex(1));
}

int ZR_SIWIZ_app::doWizard() {
  // Every step's input is checked before a finish, and a finish ends the
  // loop whatever its result; the undo button is released at the end.
  LoopPolicy loop = {false, 0, 0, 0, 0, false, true};
  loop.finishEndsLoop = true;
  LoopHooks hooks;
  hooks.readyToFinish = [this](WIZARD_step*) { return ZR_SIWIZ_check_steps_for_finish(this) == 0; };
  return runStepLoop(loop, hooks);
}

void ZR_SIWIZ_app::onNext() {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  WIZARD_step_group* group = step->askGroup();
  if (group->askReadyForApply()) group->apply();
  if (!step->askResult()) return;
  const int index = group->askGroupNumber();
  if (index < ZR_SIWIZ_DISPLAY_GROUP) setCurrentStepAt(index + 1, 0);
  else if (step == askOption1Step()) setCurrentStepAt(ZR_SIWIZ_DISPLAY_GROUP, 1);
}

void ZR_SIWIZ_app::onBack() {
  WIZARD_step* step = getCurrentStep();
  const int index = step->askGroup()->askGroupNumber();
  if (index == ZR_SIWIZ_DISPLAY_GROUP && step == askOption2Step()) setCurrentStepAt(ZR_SIWIZ_DISPLAY_GROUP, 0);
  else if (index > ZR_SIWIZ_WELCOME_GROUP) setCurrentStepAt(index - 1, 0);
}

void ZR_SIWIZ_app::onQuit(bool) { mtClearStatusArea(); }

void ZR_SIWIZ_app::onFinish() {
  char ruleName[ZR_SIWIZ_TEXT_SIZE] = "";
  if (isEdit()) askRuleName(ruleName);
  const bool create = !isEdit();
  auto write = [this](tessun::FinishWrite& run) {
    ZR_SIWIZ_tire_group* tire = askTireGroup();
    ZR_SIWIZ_bdface_group* body = askBdfaceGroup();
    ZR_SIWIZ_bkface_group* blocking = askBkfaceGroup();
    ZR_SIWIZ_display_group* display = askDisplayGroup();

    ZR_SIWIZ_rule_data d;
    int count = 0;
    tag_t* faces = nullptr;
    tag_t collector = NULL_TAG;
    body->askbdFaces(&count, &faces);
    body->askbdFaceCollector(&collector);
    d.body = collectFaces(count, faces, collector);
    std::vector<tag_t> extract = d.body.faces;

    int blockOptions[2] = {0, 0};
    for (int i = 0; i < 2; ++i) blocking->askBlockOptions(i, &blockOptions[i]);
    blocking->askbkFaceCollector(&collector);
    if (blockOptions[0] || blockOptions[1]) {
      blocking->askbkFaces(&count, &faces);
      d.blocking = collectFaces(count, faces, collector);
      extract.insert(extract.end(), d.blocking.faces.begin(), d.blocking.faces.end());
    } else {
      logForDeletion(collector);
    }

    TableHold table;
    if (int rc = DIEDES_UTILS_create_extraction_table(askFrec(), static_cast<int>(extract.size()),
                                                      extract.empty() ? nullptr : extract.data(), &table.table))
      ERROR_raise(rc);
    d.table = table.table;

    for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i) tire->askTireData(i, &d.tire[i]);
    tire->askCenterPoint(d.axle);
    tire->askCenterPointID(&d.axleObject);
    d.blockedRegion = blockOptions[0] != 0;
    d.blockedContour = blockOptions[1] != 0;
    blocking->askContourAngle(&d.contourAngle);
    int option1[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) display->askOption1(i, &option1[i]);
    d.useMinLength = option1[0] != 0;
    d.stonePath = option1[1] != 0;
    d.outerCurves = option1[2] != 0;
    display->askMinLen(&d.minLength);
    int option2[2] = {0, 0};
    for (int i = 0; i < 2; ++i) display->askOption2(i, &option2[i]);
    d.applyColor = option2[0] != 0;
    d.crosshatch = option2[1] != 0;
    for (int i = 0; i < 3; ++i) display->askAngle(i, &d.angles[i]);
    int colorCount = 0;
    int* colors = nullptr;
    display->askColor(&colorCount, &colors);
    tessun::HostArray<int> heldColors(colors);
    if (colors) d.colors.assign(colors, colors + colorCount);

    tessun::ParameterList list;
    tessun::writeRows(ZR_SIWIZ_rule_rows(), d, &list);
    if (int rc = list.createChildRule(CONTEXT_ask_work_part(), "root:", run.instance(), kSiRuleClass)) ERROR_raise(rc);
    DIEDES_UTILS_free_extraction_table(table.table);
    table.table = nullptr;
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    DISP_refresh();
    DISP_regenerate_display();
  };
  // A failed write has been reported and undone to the finish's mark; in a
  // create run the collectors made for it go too.
  int failedCode = 0;
  auto failed = [&](int code) {
    failedCode = code;
    if (create) {
      tessun::releaseQuietly([this] {
        tag_t collector = NULL_TAG;
        askBdfaceGroup()->askbdFaceCollector(&collector);
        logForDeletion(collector);
      });
      tessun::releaseQuietly([this] {
        tag_t collector = NULL_TAG;
        askBkfaceGroup()->askbkFaceCollector(&collector);
        logForDeletion(collector);
      });
    }
    return true;
  };
  tessun::runFinish(this, kSiFinish, ruleName, write, failed);
  if (create) ZR_SIWIZ_remember_values(this, ZR_SIWIZ_ask_remembered_values());
  // The loop ends after a finish whatever its result; a failed one must not
  // end as a finished run with the run's work kept, so the run ends as the
  // reported failure it is and is undone to its mark.
  if (!askFinishResult()) throw tessun::ReportedFailure(failedCode ? failedCode : ERROR_INTERNAL_CODE);
}

}  // namespace Corvane

const std::vector<tessun::ParamRow<ZR_SIWIZ_rule_data>>& ZR_SIWIZ_rule_rows() {
  using D = ZR_SIWIZ_rule_data;
  using L = tessun::Literal;
  using V = tessun::RuleValue;
  using Row = tessun::ParamRow<D>;
  static const std::vector<Row> rows = {
      {"version", L::kInteger, &D::version},
      {"Free_Tire_Diameter", L::kNumber, [](const D& d) { return V(d.tire[0]); }},
      {"Static_Load_Radius", L::kNumber, [](const D& d) { return V(d.tire[1]); }},
      {"Tire_Patch_Width", L::kNumber, [](const D& d) { return V(d.tire[2]); }},
      {"Full_Thread_Width", L::kNumber, [](const D& d) { return V(d.tire[3]); }},
      {"Pass_Ground_Height", L::kNumber, [](const D& d) { return V(d.tire[4]); }},
      // The rule class reads the centre with a space after its first comma.
      {"Axle_Cl_Point", L::kText,
       [](const D& d) {
         return V("point(" + tessun::ruleNumber(d.axle[0]) + ", " + tessun::ruleNumber(d.axle[1]) + "," +
                  tessun::ruleNumber(d.axle[2]) + ")");
       }},
      {"Axle_Cl_Point_ID", L::kText,
       [](const D& d) { return V(d.axleObject != NULL_TAG ? tessun::ruleReference(d.axleObject) : "0"); }},
      Row::pair("Body_Faces", "BodyFaceCollector", [](const D& d) { return Corvane::faceParameters(d.body, d.table); }),
      Row::pair("Blocking_Faces", "BlockingFaceCollector",
                [](const D& d) { return Corvane::faceParameters(d.blocking, d.table); }),
      {"Blocked_Region", L::kFlagLower, &D::blockedRegion},
      {"Blocked_Contour", L::kFlagLower, &D::blockedContour},
      {"Contour_Angle", L::kNumber, &D::contourAngle},
      {"Use_Min_Length", L::kFlagLower, &D::useMinLength},
      {"Generate_Stone_Path", L::kFlagLower, &D::stonePath},
      {"Generate_Outer_Curves", L::kFlagLower, &D::outerCurves},
      {"Min_Length", L::kNumber, &D::minLength},
      {"Apply_color", L::kFlagLower, &D::applyColor},
      {"Show_Crosshatch", L::kFlagLower, &D::crosshatch},
      {"Start_Angle", L::kInteger, [](const D& d) { return V(d.angles[0]); }},
      {"End_angle", L::kInteger, [](const D& d) { return V(d.angles[1]); }},
      {"Angle_Increment", L::kInteger, [](const D& d) { return V(d.angles[2]); }},
      {"contour_angle_color", L::kText,
       [](const D& d) { return V(tessun::ruleIntegerList(d.colors.data(), static_cast<int>(d.colors.size()))); }},
  };
  return rows;
}

int ZR_SIWIZ_check_steps_for_finish(Corvane::ZR_SIWIZ_app* app) {
  using namespace Corvane;
  struct Check {
    bool (*run)(ZR_SIWIZ_app* app);
    int group;
    int step;
  };
  static const Check kChecks[] = {
      {[](ZR_SIWIZ_app* a) { return a->askTireStep()->check_input(); }, ZR_SIWIZ_TIRE_GROUP, 0},
      {[](ZR_SIWIZ_app* a) { return a->askBdfaceStep()->check_input(); }, ZR_SIWIZ_BDFACE_GROUP, 0},
      {[](ZR_SIWIZ_app* a) { return a->askBkfaceStep()->check_input(); }, ZR_SIWIZ_BKFACE_GROUP, 0},
      {[](ZR_SIWIZ_app* a) { return a->askOption1Step()->check_input(); }, ZR_SIWIZ_DISPLAY_GROUP, 0},
      {[](ZR_SIWIZ_app* a) { return a->askOption2Step()->check_input(); }, ZR_SIWIZ_DISPLAY_GROUP, 1},
  };
  for (const Check& check : kChecks) {
    if (check.run(app)) continue;
    app->setCurrentStepAt(check.group, check.step);
    return -1;
  }
  return 0;
}
