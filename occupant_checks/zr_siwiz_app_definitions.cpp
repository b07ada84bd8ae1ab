// The stone impingement application: its registration and stored names, the
// wizard loop (which ends after every finish), Next and Back, the check
// before finishing, and the finish that writes the %kz_zr_stone_impingement
// rule instance with its 25 parameters.
#include "occupant_checks/zr_siwiz_app.h"

#include <cstdio>
#include <string>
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

namespace Corvane {

ZR_DEFINE_CLASS(ZR_SIWIZ_app, ZR_WIZ_app, 0x10, "Corvane::ZR_WIZ_app", "Corvane::ZR_SIWIZ")

namespace {
const tessun::ClassRegistrar<ZR_SIWIZ_app> siAppRegistrar;

constexpr const char* kSiRuleClass = "%kz_zr_stone_impingement";

// The finish writes inside its own mark "SI analysis", which stays after a
// written finish; a failed mark stops the finish.
const tessun::FinishPolicy kSiFinish = {"zr_siwiz_app_definitions", "SI analysis", kSiRuleClass, true, false, false};

// The faces a group holds, with the collector kept only when they all lie
// in the work part; a dropped collector is logged for deletion.
struct FaceSet {
  std::vector<tag_t> faces;
  tag_t collector = NULL_TAG;
};

void logForDeletion(tag_t collector) {
  if (collector == NULL_TAG) return;
  if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
}

FaceSet collectFaces(int count, tag_t* faces, tag_t collector) {
  tessun::HostArray<tag_t> held(faces);
  FaceSet set;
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
void addFaceParameters(tessun::ParameterList& list, const FaceSet& set, DIEDES_extraction_table_p table, const char* faces,
                       const char* collector) {
  if (set.collector != NULL_TAG) {
    list.add(faces, "{}");
    list.add(collector, "{" + tessun::ruleReference(set.collector) + "}");
    return;
  }
  std::vector<tag_t> mapped(set.faces.size());
  if (!set.faces.empty())
    if (int rc = ZR_map_from_extraction_table(table, static_cast<int>(set.faces.size()), set.faces.data(),
                                              mapped.data()))
      ERROR_raise(rc);
  // The instance refers to work-part objects: a face of the work part
  // picked in the displayed assembly is the face itself.
  if (!mapped.empty()) ZRINT_convert_selected_objs_to_work_part(static_cast<int>(mapped.size()), mapped.data());
  std::string text = "{";
  for (std::size_t i = 0; i < mapped.size(); ++i) text += (i ? "," : "") + tessun::ruleReference(mapped[i]);
  list.add(faces, text + "}");
  list.add(collector, "{}");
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

    int count = 0;
    tag_t* faces = nullptr;
    tag_t collector = NULL_TAG;
    body->askbdFaces(&count, &faces);
    body->askbdFaceCollector(&collector);
    const FaceSet bodySet = collectFaces(count, faces, collector);
    std::vector<tag_t> extract = bodySet.faces;

    int blockOptions[2] = {0, 0};
    for (int i = 0; i < 2; ++i) blocking->askBlockOptions(i, &blockOptions[i]);
    FaceSet blockingSet;
    blocking->askbkFaceCollector(&collector);
    if (blockOptions[0] || blockOptions[1]) {
      blocking->askbkFaces(&count, &faces);
      blockingSet = collectFaces(count, faces, collector);
      extract.insert(extract.end(), blockingSet.faces.begin(), blockingSet.faces.end());
    } else {
      logForDeletion(collector);
    }

    TableHold table;
    if (int rc = DIEDES_UTILS_create_extraction_table(askFrec(), static_cast<int>(extract.size()),
                                                      extract.empty() ? nullptr : extract.data(), &table.table))
      ERROR_raise(rc);

    tessun::ParameterList list;
    list.add("version", "1");
    static const char* const kTireNames[] = {"Free_Tire_Diameter", "Static_Load_Radius", "Tire_Patch_Width",
                                             "Full_Thread_Width", "Pass_Ground_Height"};
    for (int i = 0; i < ZR_SIWIZ_tire_group::kTireDataCount; ++i) {
      double value = 0.0;
      tire->askTireData(i, &value);
      list.add(kTireNames[i], tessun::ruleNumber(value));
    }
    double point[3];
    tire->askCenterPoint(point);
    list.add("Axle_Cl_Point", "point(" + tessun::ruleNumber(point[0]) + ", " + tessun::ruleNumber(point[1]) + "," +
                                  tessun::ruleNumber(point[2]) + ")");
    tag_t pointObject = NULL_TAG;
    tire->askCenterPointID(&pointObject);
    list.add("Axle_Cl_Point_ID", pointObject != NULL_TAG ? tessun::ruleReference(pointObject) : "0");
    addFaceParameters(list, bodySet, table.table, "Body_Faces", "BodyFaceCollector");
    addFaceParameters(list, blockingSet, table.table, "Blocking_Faces", "BlockingFaceCollector");
    list.add("Blocked_Region", tessun::ruleFlag(blockOptions[0], tessun::Spelling::kLower));
    list.add("Blocked_Contour", tessun::ruleFlag(blockOptions[1], tessun::Spelling::kLower));
    double contourAngle = 0.0;
    blocking->askContourAngle(&contourAngle);
    list.add("Contour_Angle", tessun::ruleNumber(contourAngle));
    int option1[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) display->askOption1(i, &option1[i]);
    list.add("Use_Min_Length", tessun::ruleFlag(option1[0], tessun::Spelling::kLower));
    list.add("Generate_Stone_Path", tessun::ruleFlag(option1[1], tessun::Spelling::kLower));
    list.add("Generate_Outer_Curves", tessun::ruleFlag(option1[2], tessun::Spelling::kLower));
    double minLength = 0.0;
    display->askMinLen(&minLength);
    list.add("Min_Length", tessun::ruleNumber(minLength));
    int option2[2] = {0, 0};
    for (int i = 0; i < 2; ++i) display->askOption2(i, &option2[i]);
    list.add("Apply_color", tessun::ruleFlag(option2[0], tessun::Spelling::kLower));
    list.add("Show_Crosshatch", tessun::ruleFlag(option2[1], tessun::Spelling::kLower));
    static const char* const kAngleNames[] = {"Start_Angle", "End_angle", "Angle_Increment"};
    for (int i = 0; i < 3; ++i) {
      int angle = 0;
      display->askAngle(i, &angle);
      list.add(kAngleNames[i], std::to_string(angle));
    }
    int colorCount = 0;
    int* colors = nullptr;
    display->askColor(&colorCount, &colors);
    tessun::HostArray<int> heldColors(colors);
    std::string colorText = "{";
    for (int i = 0; i < colorCount; ++i) colorText += (i ? "," : "") + std::to_string(colors[i]);
    list.add("contour_angle_color", colorText + "}");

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
