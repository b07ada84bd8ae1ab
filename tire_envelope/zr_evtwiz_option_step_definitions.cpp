// The "Option Step" of the suspension template: the optional points of the
// template (the opposite inner joint or track inner, the stabilizer bar or
// the opposite bumpers), each entered, picked or mirrored from its same-side
// point through the template's mirror plane; the preview rebuilt as they
// change; on Next the points checked and, without a stabilizer bar, the
// motion scenario environment entered.
#include <cstdio>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_point.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/suspension.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"

// The optional point (1 to 5) a point picked in the graphics window goes
// to; 0 none. It outlives the dialog.
int ZR_EVTWIZ_option_current_point = 0;

namespace Corvane {

namespace {

// Source name passed with __LINE__ to every error report in this file.
constexpr const char* kOptSource = "zr_evtwiz_option_step_definitions";
constexpr const char* kOptYTitle = "Y Value Input Validation";
constexpr const char* kOptYText = "All Y values must be positive or all must be negative. ";

// Item indexes into the array built in uiMain, with kOptItems as its size. The stabilizer grid (11
// to 24) holds rows 2 to 4, and the bushing grid (26 to 31) holds row 5.
enum {
  kOptIllustration = 1,
  kOptInnerToggle = 2,
  kOptStabToggle = 10,
  kOptStabGrid = 11,
  kOptStabGridEnd = 24,
  kOptBushToggle = 25,
  kOptBushGrid = 26,
  kOptBushGridEnd = 31,
  kOptItems = 33
};

// The label item of optional point n (1 to 5); its X, Y and Z fields follow.
const int kOptRowLabel[6] = {0, 4, 12, 16, 20, 27};

// The optional part of the kind's template record: the five optional points
// (1 to 5; five-link 1 to 3), their flags and the same-side points they are
// mirrored from.
struct OptRecord {
  // Its pointers point into the kind's record, so writes through an OptRecord change that record
  // directly.
  bool fiveLink = false;
  double* point[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  unsigned char* innerSymmetric = nullptr;  // symmetic_inner_joint, five-link symmetic_track_inner
  double* innerSame = nullptr;              // inner_drive_joint, five-link track_inner
  unsigned char* useStabilizer = nullptr;   // MacPherson and short/long arm
  unsigned char* bushingSymmetric = nullptr;
  double* bushingSame = nullptr;            // stabilizer_bushing
  unsigned char* bumperSymmetric = nullptr;  // five-link
  double* bumperLower = nullptr;
  double* bumperUpper = nullptr;
  const char* const* labels = nullptr;
};

const char* const kOptLabelsMacpherson[] = {"",
                                            "(11) Opposite Inner Joint",
                                            "(12) Upper Stabilizer Link",
                                            "(13) Lower Stabilizer Link",
                                            "(14) Stabilizer Bushing",
                                            "(15) Opposite Bushing"};
const char* const kOptLabelsSla[] = {"",
                                     "(14) Opposite Inner Joint",
                                     "(15) Upper Stabilizer Link",
                                     "(16) Lower Stabilizer Link",
                                     "(17) Stabilizer Bushing",
                                     "(18) Opposite Bushing"};
const char* const kOptLabelsFiveLink[] = {"", "(11) Opposite Track Inner", "(12) Opposite Lower Bumper",
                                          "(13) Opposite Upper Bumper"};

// MacPherson and short/long arm records share these member names, so one template fills both.
// Point 4 is also bushingSame, which means the opposite bushing (point 5) is mirrored from it.
template <class R>
void optArmRecord(R* r, OptRecord* o) {
  o->point[1] = r->opposite_inner_joint;
  o->point[2] = r->upper_stabilizer_link;
  o->point[3] = r->lower_stabilizer_link;
  o->point[4] = r->stabilizer_bushing;
  o->point[5] = r->opposite_bushing;
  o->innerSymmetric = &r->symmetic_inner_joint;
  o->innerSame = r->inner_drive_joint;
  o->useStabilizer = &r->use_stabilizer_bar;
  o->bushingSymmetric = &r->symmetic_bushing;
  o->bushingSame = r->stabilizer_bushing;
}

// Kind 3 is five-link, kind 0 is MacPherson, and any other kind is short/long arm. A five-link
// OptRecord leaves point[4], point[5], useStabilizer, bushingSymmetric and bushingSame null, so
// callers test fiveLink before dereferencing them.
OptRecord optRecord(int kind) {
  OptRecord o;
  if (kind == 3) {
    sFiveLinkAxle_Suspension* r = ZR_EVTWIZ_ask_fivelink();
    o.fiveLink = true;
    o.point[1] = r->opposite_track_inner;
    o.point[2] = r->opposite_bumper_lower;
    o.point[3] = r->opposite_bumper_upper;
    o.innerSymmetric = &r->symmetic_track_inner;
    o.innerSame = r->track_inner;
    o.bumperSymmetric = &r->symmetic_bumper;
    o.bumperLower = r->bumper_center_lower;
    o.bumperUpper = r->bumper_center_upper;
    o.labels = kOptLabelsFiveLink;
  } else if (kind == 0) {
    optArmRecord(ZR_EVTWIZ_ask_macpherson(), &o);
    o.labels = kOptLabelsMacpherson;
  } else {
    optArmRecord(ZR_EVTWIZ_ask_sla(), &o);
    o.labels = kOptLabelsSla;
  }
  return o;
}

int optPointCount(const OptRecord& o) { return o.fiveLink ? 3 : 5; }

ZR_EVTWIZ_motion_group* optGroup(ZR_EVTWIZ_option_step* step) {
  return dynamic_cast<ZR_EVTWIZ_motion_group*>(step->askGroup());
}

// With no motion group, or a type outside 0 to 3, the kind falls back to 0 (MacPherson).
int optKind(ZR_EVTWIZ_option_step* step) {
  ZR_EVTWIZ_motion_group* group = optGroup(step);
  const int kind = group ? group->askTemplateType() : 0;
  return kind >= 0 && kind <= 3 ? kind : 0;
}

bool optTemplateDone(ZR_EVTWIZ_option_step* step) {
  ZR_EVTWIZ_motion_group* group = optGroup(step);
  return group && group->askTemplateDone();
}

// Rebuilds the structure preview while the template's structure exists; a
// host failure is reported and the dialog goes on.
void optRebuild(ZR_EVTWIZ_option_step* step) {
  // No preview is built until the template is done. A thrown host failure is reported here and not
  // passed on.
  if (!optTemplateDone(step)) return;
  try {
    ZR_EVTWIZ_build_template_preview(optKind(step));
  } catch (const Corvane::Error::Exception& failure) {
    failure.report(kOptSource, __LINE__);
  }
}

void optShowError(const char* title, const char* line) {
  const char* lines[] = {line};
  mtErrorDialog(title, lines, 1);
}

bool optOn(MT_dialog_p dialog, int item) { return mtAskItem(dialog, item)->ivalue != 0; }

void optSetToggle(MT_dialog_p dialog, int item, bool on) { mtAskItem(dialog, item)->ivalue = on ? 1 : 0; }

void optSensitive(MT_dialog_p dialog, int first, int last, bool sensitive) {
  for (int item = first; item <= last; ++item) mtChangeItemSensitivity(dialog, item, sensitive);
}

// Row n's X, Y and Z fields follow its label. For example, n = 2 writes items 13, 14 and 15.
void optShowPoint(MT_dialog_p dialog, int n, const double point[3]) {
  for (int k = 0; k < 3; ++k) mtAskItem(dialog, kOptRowLabel[n] + 1 + k)->dvalue = point[k];
}

void optReadPoint(MT_dialog_p dialog, int n, double point[3]) {
  for (int k = 0; k < 3; ++k) point[k] = mtAskItem(dialog, kOptRowLabel[n] + 1 + k)->dvalue;
}

void optMirror(int kind, const double* same, double* opposite) {
  ZR_EVTWIZ_mirror_through_template_plane(kind, same, opposite);
}

// The stabilizer bar's items (its grid and the bushing items), sensitive
// with the bar; the bushing's fields with the asymmetric bushing.
void optStabilizerItems(MT_dialog_p dialog, const OptRecord& o, bool on) {
  // The bushing toggle's state is forced from the record. Five-link counts as asymmetric, which
  // also keeps the null bushingSymmetric from being read. Items 27 to 30 are sensitive only when
  // the bar is on and the bushing is asymmetric.
  optSensitive(dialog, kOptStabGrid, kOptStabGridEnd, on);
  for (int item : {kOptBushGrid, kOptBushGridEnd, kOptBushToggle}) mtChangeItemSensitivity(dialog, item, on);
  const bool asymmetric = o.fiveLink || !*o.bushingSymmetric;
  optSetToggle(dialog, kOptBushToggle, asymmetric);
  optSensitive(dialog, kOptBushGrid + 1, kOptBushGridEnd - 1, on && asymmetric);
}

// The record's optional flags and points from the dialog; the Y-sign rule
// in vehicle coordinates for a stabilizer bar (its failure shown); the
// preview rebuilt when `rebuild`.
void optReadPoints(MT_dialog_p dialog, ZR_EVTWIZ_option_step* step, bool rebuild) {
  const int kind = optKind(step);
  OptRecord o = optRecord(kind);
  bool signsAgree = true;
  *o.innerSymmetric = optOn(dialog, kOptInnerToggle) ? 0 : 1;
  if (!*o.innerSymmetric) optReadPoint(dialog, 1, o.point[1]);
  if (o.fiveLink) {
    *o.bumperSymmetric = optOn(dialog, kOptStabToggle) ? 0 : 1;
    if (!*o.bumperSymmetric) {
      optReadPoint(dialog, 2, o.point[2]);
      optReadPoint(dialog, 3, o.point[3]);
    }
  } else if (optOn(dialog, kOptStabToggle)) {
    *o.useStabilizer = 1;
    // For arm kinds with the bar on, points 2 to 4 are always read. Point 5 is read only when the
    // bushing is asymmetric.
    for (int n = 2; n <= 4; ++n) optReadPoint(dialog, n, o.point[n]);
    *o.bushingSymmetric = optOn(dialog, kOptBushToggle) ? 0 : 1;
    if (!*o.bushingSymmetric) optReadPoint(dialog, 5, o.point[5]);
    // The vehicle frame defaults to the identity at the origin when there is no current app.
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int type = 0;
    if (ZR_EVTWIZ_current_app) ZR_EVTWIZ_ask_vehicle_csys(&type, origin, matrix);
    signsAgree = ZR_EVTWIZ_option_y_signs_agree(kind, origin, matrix);
  } else {
    *o.useStabilizer = 0;
  }
  // The preview is rebuilt before the sign error is shown, so it reflects the entered values even
  // when they break the rule.
  if (rebuild) optRebuild(step);
  if (!signsAgree) optShowError(kOptYTitle, kOptYText);
}

void optPointPicked(UI_POINT_frame_s* frame, const double point[3], void* client);

// Shared across uiMain (toolbar and prompt), optOpened (arming), optClosed (deactivation) and
// optResetLoadState.
UI_POINT_frame_s optPointFrame;
UI_POINT_options_s optPointOptions;

// Stores a point at the current optional point and chooses the next one.
void optTakePoint(MT_dialog_p dialog, ZR_EVTWIZ_option_step* step, const double point[3]) {
  OptRecord o = optRecord(optKind(step));
  const int current = ZR_EVTWIZ_option_current_point;
  int next = 0;
  bool store = true;
  // A point is stored only when the current point is within the kind's range. A current point of 0
  // stores nothing.
  if (current >= 1 && current <= optPointCount(o) && !(o.fiveLink && current > 3)) {
    if (dialog) optShowPoint(dialog, current, point);
    for (int k = 0; k < 3; ++k) o.point[current][k] = point[k];
  }
  // Five-link keeps picking the same point (1, 2 or 3, otherwise 0). After 2 or 3, PointIndex is
  // left alone.
  if (o.fiveLink) {
    next = current == 1 ? 1 : current == 2 || current == 3 ? current : 0;
    store = current != 2 && current != 3;
  } else if (current == 1) {
    next = *o.useStabilizer ? 2 : 1;
  } else if (current == 2 || current == 3) {
    next = current + 1;
  } else if (current == 4) {
    next = *o.bushingSymmetric ? 4 : 5;
  } else if (current == 5) {
    next = 5;
  }
  ZR_EVTWIZ_option_current_point = next;
  if (store) step->setPointIndex(next);
  optRebuild(step);
}

void optPointPicked(UI_POINT_frame_s* frame, const double point[3], void* client) {
  auto* step = static_cast<ZR_EVTWIZ_option_step*>(client);
  MT_dialog_p dialog = frame->dialog;
  optTakePoint(dialog, step, point);
  // Selection is stopped and re-armed after each pick, so the user can keep picking.
  UI_POINT_deactivate_selection(frame);
  ZR_UTIL_arm_point_selection(dialog, frame, "Define point", optPointPicked, step);
}

// The point dialog of the optional point PointIndex, when the dialog could
// not pick.
void optDefinePoint(ZR_EVTWIZ_option_step* step) {
  // This runs after the dialog returns ZR_UTIL_POINT_DIALOG_RESULT. The point dialog starts from
  // the stored point, or from the origin when PointIndex is out of range. Cancel changes nothing.
  OptRecord o = optRecord(optKind(step));
  const int n = step->askPointIndex();
  double point[3] = {0, 0, 0};
  if (n >= 1 && n <= optPointCount(o))
    for (int k = 0; k < 3; ++k) point[k] = o.point[n][k];
  int response = MT_CANCEL;
  ZR_UTIL_pick_point_location("Define point", point, &response);
  if (response == MT_CANCEL) return;
  if (n >= 1 && n <= optPointCount(o))
    for (int k = 0; k < 3; ++k) o.point[n][k] = point[k];
  optRebuild(step);
  int next = n;
  // Point 1 moves on to 2 when five-link bumpers are asymmetric or when an arm kind uses the bar.
  // 3 moves to 4 only for arm kinds, and 4 moves to 5 only with an asymmetric bushing. 5 stays at
  // 5.
  if (n == 1)
    next = (o.fiveLink ? !*o.bumperSymmetric : *o.useStabilizer) ? 2 : 1;
  else if (n == 2)
    next = 3;
  else if (n == 3)
    next = o.fiveLink ? 3 : 4;
  else if (n == 4 && !o.fiveLink)
    next = *o.bushingSymmetric ? 4 : 5;
  step->setPointIndex(next);
}

void optOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_option_step*>(client);
  // The frame gets this dialog before selection is armed, so picks reach optPointPicked with this
  // step.
  UI_POINT_set_reset_frame(&optPointFrame, false);
  UI_POINT_set_dialog_data(&optPointFrame, dialog);
  UI_POINT_set_method(&optPointFrame, 0);
  UI_POINT_set_point_type(&optPointFrame, 0);
  optPointFrame.options = optPointOptions;
  ZR_UTIL_arm_point_selection(dialog, &optPointFrame, "Define point", optPointPicked, step);
  OptRecord o = optRecord(optKind(step));
  int& current = ZR_EVTWIZ_option_current_point;
  // MacPherson starts at 1 with an asymmetric inner joint, at 2 with the bar, and otherwise at 0.
  // Five-link starts at 1 with an asymmetric inner joint. In every other case the value left from
  // an earlier visit is kept.
  if (optKind(step) == 0)
    current = !*o.innerSymmetric ? 1 : *o.useStabilizer ? 2 : 0;
  else if (o.fiveLink && !*o.innerSymmetric)
    current = 1;
  step->setPointIndex(current);
  optSetToggle(dialog, kOptInnerToggle, !*o.innerSymmetric);
  optSensitive(dialog, 5, 7, !*o.innerSymmetric);
  if (o.fiveLink) {
    // Items 20 to 23 are row 4. Items 25 to 31 are the bushing toggle and row 5. Five-link uses
    // neither.
    for (int item = 20; item <= 23; ++item) mtChangeItemVisibility(dialog, item, false);
    for (int item = 25; item <= 31; ++item) mtChangeItemVisibility(dialog, item, false);
    // For five-link, the stabilizer toggle is reused to mean asymmetric bumper joints.
    mtChangeItemLabel(dialog, kOptStabToggle, "Asymmetric bumper joints");
    optSetToggle(dialog, kOptStabToggle, !*o.bumperSymmetric);
    optSensitive(dialog, 13, 15, !*o.bumperSymmetric);
    optSensitive(dialog, 17, 19, !*o.bumperSymmetric);
  } else {
    step->setUseStabBar(*o.useStabilizer != 0);
    optSetToggle(dialog, kOptStabToggle, *o.useStabilizer != 0);
    optStabilizerItems(dialog, o, *o.useStabilizer != 0);
  }
  // Labels set in uiMain are MacPherson ones, so each kind's labels replace them here.
  for (int n = 1; n <= optPointCount(o); ++n) {
    mtChangeItemLabel(dialog, kOptRowLabel[n], o.labels[n]);
    optShowPoint(dialog, n, o.point[n]);
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea(" Specify optional coordinates associated for the same vehicle side");
}

// Clicking into a field of optional point N makes it the current point:
// the next picked point goes there.
template <int N>
void optPointFocused(MT_dialog_p, int, void*) {
  ZR_EVTWIZ_option_current_point = N;
}
// Index 0 is null because rows run from 1 to 5.
const MT_item_cb_f kOptPointFocus[6] = {nullptr, optPointFocused<1>, optPointFocused<2>, optPointFocused<3>,
                                        optPointFocused<4>, optPointFocused<5>};

void optValueChanged(MT_dialog_p dialog, int, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_option_step*>(client);
  // Every field change is written straight to the record. The preview is rebuilt only once the
  // template is done.
  optReadPoints(dialog, step, optTemplateDone(step));
}

void optInnerToggled(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_option_step*>(client);
  const int kind = optKind(step);
  OptRecord o = optRecord(kind);
  // Turning asymmetry on makes point 1 the pick target. Turning it off mirrors point 1 from the
  // same-side point and locks its fields. The target then becomes 2 when bumpers are asymmetric
  // (five-link) or the bar is used (arm kinds), and 0 otherwise.
  if (optOn(dialog, item)) {
    *o.innerSymmetric = 0;
    optSensitive(dialog, 5, 7, true);
    ZR_EVTWIZ_option_current_point = 1;
  } else {
    *o.innerSymmetric = 1;
    optMirror(kind, o.innerSame, o.point[1]);
    optShowPoint(dialog, 1, o.point[1]);
    optSensitive(dialog, 5, 7, false);
    ZR_EVTWIZ_option_current_point = (o.fiveLink ? !*o.bumperSymmetric : *o.useStabilizer) ? 2 : 0;
  }
  optRebuild(step);
}

void optBushingToggled(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_option_step*>(client);
  const int kind = optKind(step);
  OptRecord o = optRecord(kind);
  // Five-link has no bushing, so the toggle is ignored.
  if (o.fiveLink) return;
  if (optOn(dialog, item)) {
    *o.bushingSymmetric = 0;
    optSensitive(dialog, 28, 30, true);
    ZR_EVTWIZ_option_current_point = 5;
  } else {
    *o.bushingSymmetric = 1;
    optMirror(kind, o.bushingSame, o.point[5]);
    optShowPoint(dialog, 5, o.point[5]);
    optSensitive(dialog, 28, 30, false);
    // After mirroring point 5, the target becomes 2 if the inner joint is symmetric, and 1
    // otherwise.
    ZR_EVTWIZ_option_current_point = *o.innerSymmetric ? 2 : 1;
  }
  optRebuild(step);
}

void optStabilizerToggled(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_option_step*>(client);
  const int kind = optKind(step);
  OptRecord o = optRecord(kind);
  const bool on = optOn(dialog, item);
  // For five-link, turning off mirrors both bumper centres into points 2 and 3. The grid's begin
  // and end items follow the toggle too.
  if (o.fiveLink) {
    *o.bumperSymmetric = on ? 0 : 1;
    if (!on) {
      optMirror(kind, o.bumperLower, o.point[2]);
      optMirror(kind, o.bumperUpper, o.point[3]);
      optShowPoint(dialog, 2, o.point[2]);
      optShowPoint(dialog, 3, o.point[3]);
    }
    optSensitive(dialog, 13, 15, on);
    optSensitive(dialog, 17, 19, on);
    mtChangeItemSensitivity(dialog, kOptStabGrid, on);
    mtChangeItemSensitivity(dialog, kOptStabGridEnd, on);
  } else {
    *o.useStabilizer = on ? 1 : 0;
    optStabilizerItems(dialog, o, on);
  }
  // The step's stabilizer flag stays false for five-link.
  step->setUseStabBar(on && !o.fiveLink);
  // On, the pick target becomes 2. Off, it becomes 1 when the inner joint is asymmetric, and 0
  // otherwise.
  ZR_EVTWIZ_option_current_point = on ? 2 : (*o.innerSymmetric ? 0 : 1);
  optRebuild(step);
}

void optClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_option_step*>(client);
  // Selection is stopped before the values are read back into the record.
  UI_POINT_deactivate_selection(&optPointFrame);
  WIZ_change_window_size(step->askApp() ? step->askApp()->askDialogDefinition() : nullptr, 150, 16);
  optReadPoints(data->dialog, step, optTemplateDone(step));
}

// A fresh load: no current optional point, no point toolbar.
void optResetLoadState() {
  ZR_EVTWIZ_option_current_point = 0;
  optPointFrame = UI_POINT_frame_s{};
  optPointOptions = UI_POINT_options_s{};
}
// Constructed at static initialisation with optResetLoadState as its reset.
const tessun::LibraryStateReset kOptStateReset(optResetLoadState);

// The zero-point check of Next: every optional point the template uses.
bool optPointsSet(const OptRecord& o) {
  // An unused optional point passes. For example, five-link with symmetric bumpers checks only
  // point 1, and only when the inner joint is asymmetric.
  if (!*o.innerSymmetric && ZR_EVTWIZ_is_zero_point(o.point[1])) return false;
  if (o.fiveLink) return *o.bumperSymmetric || (!ZR_EVTWIZ_is_zero_point(o.point[2]) &&
                                                !ZR_EVTWIZ_is_zero_point(o.point[3]));
  if (!*o.useStabilizer) return true;
  for (int n = 2; n <= 4; ++n)
    if (ZR_EVTWIZ_is_zero_point(o.point[n])) return false;
  return *o.bushingSymmetric || !ZR_EVTWIZ_is_zero_point(o.point[5]);
}

// Enters the motion scenario environment inside the undo mark "ZR Enter
// Scenario": false (the step stays) when product-data management holds no
// saved master part. A mark that cannot be set is reported and the entering
// goes on without it. A host failure undoes to the mark (when there is one)
// and passes on; the mark is deleted on every other return.
bool optEnterScenario() {
  int mark = 0;
  bool marked = true;
  if (int rc = UNDO_KZ_set_mark(1, "ZR Enter Scenario", &mark)) {
    marked = false;
    try {
      ERROR_internal(kOptSource, __LINE__, "Failed to set UNDO mark - code  %d", rc);
    } catch (const Corvane::Error::Exception& failure) {
      failure.report(kOptSource, __LINE__);
    }
  }
  int previous = 0;
  bool entered = true;
  try {
    if (marked)
      if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previous)) ERROR_raise(rc);
    SF_UI__register_all_cbs();
    if (int rc = SFMOD_pre_enter_scenario()) ERROR_raise(rc);
    if (ZR_ask_pdm_integration_active()) {
      char* file = nullptr;
      if (int rc = PART_ask_file_name(CONTEXT_ask_work_part(), &file)) ERROR_raise(rc);
      const tessun::HostString held(file);
      int exists = 0;
      if (int rc = KZMGR_check_file_existence(file, &exists)) ERROR_raise(rc);
      // An unsaved master part only blocks entering. The mark is still deleted and false is
      // returned.
      if (!exists) {
        const char* lines[] = {"The master part is a new part and has not been saved.",
                               "It should be saved before entering next step."};
        mtWarningDialog("Master Part", lines, 2);
        entered = false;
      }
    }
  } catch (const Corvane::Error::Exception&) {
    // The undo runs through releaseQuietly before the original exception is rethrown.
    if (marked) tessun::releaseQuietly([&] { (void)UNDO_KZ_undo_to_mark(mark, "ZR Enter Scenario"); });
    throw;
  }
  if (marked)
    if (int rc = UNDO_KZ_delete_mark(mark, "ZR Enter Scenario")) ERROR_raise(rc);
  return entered;
}

}  // namespace

// Builds the 33 items with MacPherson labels, shows the point toolbar, and runs the dialog. The
// result then decides between defining a point, showing the illustration, or validating on Next.
int ZR_EVTWIZ_option_step::uiMain() {
  MT_item_s items[kOptItems];
  tessun::setLabel(items[0], "Enter any optional coordinates.");
  tessun::setButton(items[kOptIllustration], "Illustration >>");
  tessun::setToggle(items[kOptInnerToggle], "Asymmetric inner joint", false);
  items[kOptInnerToggle].valueChanged = optInnerToggled;
  items[kOptInnerToggle].valueClient = this;
  tessun::setBeginGroup(items[3], 4);
  tessun::setEndGroup(items[8]);
  tessun::setSeparator(items[9]);
  tessun::setToggle(items[kOptStabToggle], "Use stabilizer bar", false);
  items[kOptStabToggle].valueChanged = optStabilizerToggled;
  items[kOptStabToggle].valueClient = this;
  tessun::setBeginGroup(items[kOptStabGrid], 4);
  tessun::setEndGroup(items[kOptStabGridEnd]);
  tessun::setToggle(items[kOptBushToggle], "Asymmetric bushing joint", false);
  items[kOptBushToggle].valueChanged = optBushingToggled;
  items[kOptBushToggle].valueClient = this;
  tessun::setBeginGroup(items[kOptBushGrid], 4);
  tessun::setEndGroup(items[kOptBushGridEnd]);
  for (int n = 1; n <= 5; ++n) {
    const int label = kOptRowLabel[n];
    tessun::setLabel(items[label], kOptLabelsMacpherson[n]);
    for (int k = 1; k <= 3; ++k) {
      tessun::setRealField(items[label + k], "", 0.0);
      items[label + k].valueChanged = optValueChanged;
      items[label + k].valueClient = this;
      items[label + k].focus = kOptPointFocus[n];
    }
  }
  tessun::setSelection(items[32]);
  ZR_UTIL_init_point_options(&optPointOptions);
  // "%s" copies the prompt, bounded by the size of the prompt buffer.
  std::snprintf(optPointOptions.prompt, sizeof optPointOptions.prompt, "%s", "Define Point");
  UI_POINT_show_toolbar(&optPointFrame);
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kOptItems, optOpened, optClosed, this);
  const int kind = optKind(this);
  // The point-dialog and illustration results are handled here and returned unchanged.
  if (result == ZR_UTIL_POINT_DIALOG_RESULT) {
    optDefinePoint(this);
    return result;
  }
  if (result == kOptIllustration) {
    ZR_EVTWIZ_show_template_illustration(kind);
    return result;
  }
  if (result != MT_NEXT) return result;
  const OptRecord o = optRecord(kind);
  if (!optPointsSet(o)) {
    optShowError("Point Value Input Validation", "All points should be input without zero points. ");
    return 0;
  }
  const bool stabilizer = !o.fiveLink && *o.useStabilizer;
  // This repeats the Y-sign rule without a vehicle frame, unlike optReadPoints, which passes the
  // vehicle's.
  if (stabilizer && !ZR_EVTWIZ_option_y_signs_agree(kind, nullptr, nullptr)) {
    optShowError(kOptYTitle, kOptYText);
    return 0;
  }
  // The model is brought up to date before the next step works on it.
  if (UPDATE_ask_update_pending())
    if (int rc = ZR_update_do_update()) ERROR_raise(rc);
  // With a stabilizer bar, Next skips entering the scenario. Without one, Next depends on
  // optEnterScenario, and 0 keeps the step.
  if (stabilizer) return MT_NEXT;
  return optEnterScenario() ? MT_NEXT : 0;
}

}  // namespace Corvane
