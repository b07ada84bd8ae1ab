// The "Tire Position Step": the spindle file's wheel positions listed as
// "LOAD n"; choosing one moves the tire (the tire-body component, or a copy
// of the user's own tire component marked with "SPINDLE_POINT" and
// "WHEEL_POINT") there, and leaving the step puts it back at the design
// position.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/clearance.h"
#include "host/csys.h"
#include "host/display.h"
#include "host/error.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partcreate.h"
#include "host/partload.h"
#include "host/point.h"
#include "host/spindle.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_spindle_file.h"
#include "tire_envelope/zr_evtwiz_tire_body.h"

namespace {

constexpr const char* kPosSource = "zr_evtwiz_position_step_definitions";
constexpr int kPosItemCount = 2;
constexpr int kPosListItem = 1;
constexpr double kIdentity[6] = {1, 0, 0, 0, 1, 0};

// The step's module state: the copy made during this visit, the tire
// part's named points and whether Next may leave the step.
struct PositionState {
  tag_t copy = NULL_TAG;
  double spindle[3] = {0, 0, 0};
  double wheel[3] = {0, 0, 0};
  bool ready = false;
} posState;

void tirePosCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// A frame: its origin and its axes as rows.
struct PosFrame {
  double origin[3];
  double axes[9];
};

// frame(o, v): origin o, Y axis the unit vector of v, X the first axis of
// the host's orthonormal matrix with that unit vector as Z axis.
PosFrame posFrame(const double o[3], const double v[3]) {
  PosFrame f{};
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  double y[3] = {0, 1, 0};
  if (length > 1e-10)
    for (int k = 0; k < 3; ++k) y[k] = v[k] / length;
  double m[9];
  tirePosCheck(HK_MTX3_initialize_z(y, m));
  const double x[3] = {m[0], m[1], m[2]};
  const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  for (int k = 0; k < 3; ++k) {
    f.origin[k] = o[k];
    f.axes[k] = x[k];
    f.axes[3 + k] = y[k];
    f.axes[6 + k] = z[k];
  }
  return f;
}

PosFrame posAbsolute() {
  PosFrame f{};
  const double axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(f.axes, axes, sizeof axes);
  return f;
}

// R(F, G): the rotation carrying frame F's axes onto G's, as a 3x3 matrix
// acting on column vectors (G's axes as columns times F's as rows).
void posRotation(const PosFrame& from, const PosFrame& to, double r[9]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += to.axes[3 * k + i] * from.axes[3 * k + j];
      r[3 * i + j] = sum;
    }
}

void posApply(const double r[9], const double v[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = r[3 * i] * v[0] + r[3 * i + 1] * v[1] + r[3 * i + 2] * v[2];
}

// The X and Y axes an instance moved with rotation r gets.
void posAxes(const double r[9], double axes[6]) {
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  posApply(r, x, axes);
  posApply(r, y, axes + 3);
}

// The spindle file's positions with the outboard rule decided once from the
// first record: per position the wheel point W_i and the unit direction u_i.
struct PosData {
  std::vector<std::vector<double>> wheels, directions;
};

bool posRead(const std::string& file, PosData* data) {
  int count = 0;
  double *spindles = nullptr, *wheels = nullptr;
  if (ZR_EVTWIZ_read_spindle_file(file.c_str(), 0, &count, &spindles, &wheels) != 0 || count <= 0) {
    SM_free(spindles);
    SM_free(wheels);
    return false;
  }
  int type = 0;
  double origin[3], matrix[9];
  ZR_EVTWIZ_ask_vehicle_csys(&type, origin, matrix);
  const bool outboard = ZR_LOCAL_Y(wheels, origin, matrix) >= ZR_LOCAL_Y(spindles, origin, matrix) - 1e-10;
  for (int i = 0; i < count; ++i) {
    double u[3];
    // The rule of the first record holds for every position.
    ZR_EVTWIZ_outboard_direction(wheels + 3 * i, spindles + 3 * i, outboard ? 1.0 : 0.0, outboard ? 0.0 : 1.0, u);
    data->wheels.emplace_back(wheels + 3 * i, wheels + 3 * i + 3);
    data->directions.emplace_back(u, u + 3);
  }
  SM_free(wheels);
  SM_free(spindles);
  return true;
}

// W_i + s·u_i.
void posBase(const PosData& d, int i, double shift, double at[3]) {
  for (int k = 0; k < 3; ++k) at[k] = d.wheels[i][k] + shift * d.directions[i][k];
}

PosFrame posTireFrame(const PosData& d, int i) { return posFrame(d.wheels[i].data(), d.directions[i].data()); }

// Repositions an instance inside an unnamed mark of its own: a failure is
// reported, rolled back and passed on; the mark goes after success.
void posMove(tag_t instance, const double origin[3], const double axes[6]) {
  int mark = 0;
  if (int rc = UNDO_KZ_set_mark(1, nullptr, &mark)) {
    try {
      ERROR_internal(kPosSource, __LINE__, "Failed to set UNDO mark - code %d", rc);
    } catch (const Corvane::Error::Exception& failure) {
      failure.report(kPosSource, __LINE__);
    }
    mark = 0;
  } else {
    int previous = 0;
    (void)UNDO_KZ_set_mark_importance(mark, 0, &previous);
  }
  if (int rc = HK_ASSEM_reposition_instance(instance, origin, axes)) {
    Corvane::Error::Exception(rc).report(kPosSource, __LINE__);
    ZR_EVTWIZ_roll_back_temporary_mark(mark);
    ERROR_raise(rc);
  }
  ZR_EVTWIZ_end_temporary_mark(mark, kPosSource, __LINE__);
}

// The copy's placement for position i: rotation R(F_c, F_i), origin
// W_i + s·u_i - R·w.
void posCopyPlacement(const PosData& d, int i, double shift, const double wheel[3], const double spindle[3],
                      double origin[3], double axes[6]) {
  double v[3];
  for (int k = 0; k < 3; ++k) v[k] = wheel[k] - spindle[k];
  double r[9];
  posRotation(posFrame(wheel, v), posTireFrame(d, i), r);
  double base[3], rw[3];
  posBase(d, i, shift, base);
  posApply(r, wheel, rw);
  for (int k = 0; k < 3; ++k) origin[k] = base[k] - rw[k];
  posAxes(r, axes);
}

// The component of the user's tire: the component the last tire object
// lies in, or the object itself when it is a component.
tag_t posUserOccurrence(tag_t last) {
  const tag_t component = OCC_ask_part_occurrence(last);
  return HK_ASSEM_ask_part_occ_of_inst(component != NULL_TAG ? component : last);
}

std::string posTakeText(char* text) {
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

// What the step reads of the run.
struct PosRun {
  Corvane::ZR_EVTWIZ_position_step* step = nullptr;
  Corvane::ZR_EVTWIZ_analysis_group* group = nullptr;
  int definition = 0;
  std::string spindleFile;
  std::vector<tag_t> tireObjs;
  double shift = 0.0;
  bool newTireBody = false;
  bool edit = false;
};

PosRun posRun(Corvane::ZR_EVTWIZ_position_step* step) {
  using namespace Corvane;
  PosRun run;
  run.step = step;
  WIZARD_app* app = step->askApp();
  run.group = dynamic_cast<ZR_EVTWIZ_analysis_group*>(step->askGroup());
  if (auto* obj = ZR_EVTWIZ_group_at<ZR_EVTWIZ_obj_group>(app, ZR_EVTWIZ_OBJECT_GROUP)) {
    run.definition = obj->askDefinition();
    run.shift = obj->askWheelOffset();
    int count = 0;
    tag_t* tags = nullptr;
    obj->askTireObjs(&count, &tags);
    if (tags && count > 0) run.tireObjs.assign(tags, tags + count);
    SM_free(tags);
  }
  if (auto* motion = ZR_EVTWIZ_group_at<ZR_EVTWIZ_motion_group>(app, ZR_EVTWIZ_MOTION_GROUP)) {
    char* file = nullptr;
    motion->askMotionFile(&file);
    run.spindleFile = posTakeText(file);
  }
  run.newTireBody = run.group && run.group->askNewTireBody();
  run.edit = step->isAppEdit();
  return run;
}

// The tire occurrence: the part occurrence of the moving instance, when the
// tire is the tire body or a user's component.
tag_t posTireOccurrence(const PosRun& run) {
  const tag_t instance = run.group ? run.group->askMovingCompInstTag() : NULL_TAG;
  if (run.definition != 0) return HK_ASSEM_ask_part_occ_of_inst(instance);
  if (!run.tireObjs.empty() && HK_ASSEM_is_occurrence(run.tireObjs.back()))
    return HK_ASSEM_ask_part_occ_of_inst(instance);
  return NULL_TAG;
}

// The occurrences the clearance copies stand for: the occurrence itself
// when it is a single part, else the parts below it, each once.
std::vector<tag_t> posClearanceParts(tag_t occurrence) {
  int count = 0;
  tag_t* tags = nullptr;
  tirePosCheck(ZR_EVTWIZ_ask_child_part_tags(occurrence, &count, &tags));
  std::vector<tag_t> found(tags, tags + (tags ? count : 0));
  SM_free(tags);
  if (found.size() == 1) return found;
  std::vector<tag_t> parts;
  for (std::size_t i = 1; i < found.size(); ++i)
    if (!ZR_is_tag_in_list(parts.data(), static_cast<int>(parts.size()), found[i])) parts.push_back(found[i]);
  return parts;
}

// Whether the work part has a "TIRE_BODY" clearance dataset.
bool posHasBodyDataset() {
  const tag_t part = CONTEXT_ask_work_part();
  int count = 0;
  tirePosCheck(CLEAR_count_datasets(part, &count));
  if (count == 0) return false;
  tag_t* array = nullptr;
  tirePosCheck(CLEAR_ask_dataset_array(part, &array));
  char wanted[16];
  ZR_convert_char_toupper("tire_body", wanted);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    int length = 0;
    if (int rc = CLEAR_ask_dataset_name(array[i], &name, &length)) {
      SM_free(array);
      ERROR_raise(rc);
    }
    found = posTakeText(name) == wanted;
  }
  SM_free(array);
  return found;
}

// Shows (or hides) the listed occurrences and hides (or shows) the
// numbered clearance copies "ROLL_MOVING_COMP_COPY_k".
void posSwapClearanceCopies(tag_t occurrence, bool entering) {
  if (occurrence == NULL_TAG || !posHasBodyDataset()) return;
  const std::vector<tag_t> parts = posClearanceParts(occurrence);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    tirePosCheck(HK_OBJ_set_blank_status(parts[k], entering ? 0 : 1));
    char name[133];
    std::snprintf(name, sizeof name, "%s_%d", "ROLL_MOVING_COMP_COPY", static_cast<int>(k));
    tag_t copy = NULL_TAG;
    tirePosCheck(HK_ASSEM_ask_instance_of_name(CONTEXT_ask_work_part(), name, &copy));
    if (copy != NULL_TAG) tirePosCheck(HK_OBJ_set_blank_status(copy, entering ? 1 : 0));
  }
}

// The named points of the tire part: true with both points' coordinates;
// the user is told when the spindle axle is not marked.
bool posNamedPoints(tag_t occurrence) {
  tag_t part = OCC_ask_prototype(occurrence);
  char* file = nullptr;
  tirePosCheck(PART_ask_file_name(part, &file));
  const std::string name = posTakeText(file);
  // The named points are looked up in the whole part: one not loaded
  // fully is loaded first.
  int status = 0;
  const int loaded = PART_is_part_loaded_tol(name.c_str(), &status);
  tirePosCheck(status);
  if (loaded != 1) {
    tag_t opened = NULL_TAG;
    PART_load_status_s load;
    tirePosCheck(BASE_open_part_quietly(name.c_str(), &opened, &load));
    for (int code : load.statuses)
      if (code != 0 && code != PART_ALREADY_OPEN) ERROR_raise(code);
    if (opened != NULL_TAG) part = opened;
  }
  const tag_t work = CONTEXT_ask_work_part();
  tirePosCheck(HK_PART_set_display_part(part));
  bool accepted = false;
  try {
    tag_t spindle = NULL_TAG, wheel = NULL_TAG;
    tirePosCheck(HK_OBJ_ask_object_of_name(part, "SPINDLE_POINT", &spindle));
    tirePosCheck(HK_OBJ_ask_object_of_name(part, "WHEEL_POINT", &wheel));
    int st = 0, ss = 0, wt = 0, ws = 0;
    if (spindle) tirePosCheck(HK_OBJ_ask_type_and_subtype(spindle, &st, &ss));
    if (wheel) tirePosCheck(HK_OBJ_ask_type_and_subtype(wheel, &wt, &ws));
    if (st == ZR_TYPE_POINT && wt == ZR_TYPE_POINT) {
      tirePosCheck(HK_POINT_ask_coordinates(spindle, posState.spindle));
      tirePosCheck(HK_POINT_ask_coordinates(wheel, posState.wheel));
      accepted = true;
    } else if (!(st == ZR_TYPE_FEATURE && wt == ZR_TYPE_FEATURE)) {
      const char* lines[] = {"Spindle axle is not specified in the selected tire body part. The tire body maybe be "
                             "not repositioned correctly.",
                             "Advise to add spindle point named 'SPINDLE_POINT' and wheel end point named "
                             "'WHEEL_POINT' in tire body\npart to indicate spindle axle."};
      mtWarningDialog("Spindle Axle", lines, 2);
    }
  } catch (...) {
    tessun::releaseQuietly([&] { (void)HK_PART_set_display_part(work); });
    throw;
  }
  tirePosCheck(HK_PART_set_display_part(work));
  return accepted;
}

// The list of positions in a shown dialog, after the step's introduction.
MT_item_s& posList(MT_dialog_p dialog) {
  return *mtAskItem(dialog, (dialog->step ? WIZ_get_item_offset(dialog->step) : 0) + kPosListItem);
}

void posSetReady(MT_dialog_p dialog, bool ready) {
  posState.ready = ready;
  WIZ_change_next_sensitivity(dialog, ready);
}

void posFillList(MT_dialog_p dialog, const std::string& file) {
  int count = 0;
  if (ZR_EVT_count_spindle_pts(file.c_str(), &count) != 0) {
    ZR_EVTWIZ_warn_unreadable_spindle_file();
    return;
  }
  MT_item_s& list = posList(dialog);
  for (int i = 1; i <= count; ++i) {
    char row[32];
    std::snprintf(row, sizeof row, "LOAD %d", i);
    list.choices.push_back(row);
  }
}

void posEntered(MT_dialog_p dialog, void* client) {
  using namespace Corvane;
  auto* step = static_cast<ZR_EVTWIZ_position_step*>(client);
  posState.copy = NULL_TAG;
  const PosRun run = posRun(step);
  MT_item_s& list = posList(dialog);
  list.choices.clear();
  list.ivalue = -1;
  // Next keeps its state until the tire is known.
  WIZ_change_next_sensitivity(dialog, posState.ready);
  ZR_UTIL_begin_api();
  try {
    if (run.definition != 0 || run.newTireBody) {
      posSetReady(dialog, true);
      posFillList(dialog, run.spindleFile);
    } else if (!run.tireObjs.empty()) {
      bool accepted = false;
      const tag_t last = run.tireObjs.back();
      const tag_t occurrence = HK_ASSEM_is_occurrence(last) ? posUserOccurrence(last) : NULL_TAG;
      if (occurrence != NULL_TAG) {
        accepted = posNamedPoints(occurrence);
        posSetReady(dialog, accepted);
        if (accepted) posFillList(dialog, run.spindleFile);
      }
      const tag_t stored = run.group->askMovingCompInstTag();
      if (run.edit && accepted && stored == NULL_TAG) {
        tag_t copy = NULL_TAG;
        if (ZR_EVTWIZ_add_tire_body_copy(posState.wheel, posState.spindle, occurrence, &copy) == 0) {
          posState.copy = copy;
          run.group->setMovingCompInstTag(copy);
        }
      } else if (step->askStatus() || !accepted) {
        posState.copy = NULL_TAG;
      } else if (stored != NULL_TAG) {
        posState.copy = stored;
      } else {
        tag_t copy = NULL_TAG;
        if (ZR_EVTWIZ_add_tire_body_copy(posState.wheel, posState.spindle, occurrence, &copy) == 0) {
          posState.copy = copy;
          run.group->setMovingCompInstTag(copy);
        }
      }
    }
    if (run.edit) {
      const tag_t occurrence = posTireOccurrence(run);
      posSwapClearanceCopies(occurrence, true);
      if (occurrence) tirePosCheck(HK_DISP_set_highlight(occurrence, 1));
    }
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  step->askGroup()->setReadyForApply(true);
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Specify an individual tire position");
}

void posRowChosen(MT_dialog_p dialog, int, void* client) {
  using namespace Corvane;
  auto* step = static_cast<ZR_EVTWIZ_position_step*>(client);
  const int row = posList(dialog).ivalue;
  if (row < 0) return;
  const PosRun run = posRun(step);
  if (run.newTireBody) {
    ZR_EVTWIZ_move_tire_body_to_position(run.spindleFile.c_str(), row, run.shift, run.group->askMovingCompInstTag());
    return;
  }
  if (run.definition != 0 || run.tireObjs.empty() || !HK_ASSEM_is_occurrence(run.tireObjs.back())) return;
  const tag_t occurrence = posUserOccurrence(run.tireObjs.back());
  tag_t instance = NULL_TAG;
  bool add = false;
  if (step->askStatus()) {
    instance = run.group->askMovingCompInstTag();
  } else if (posState.copy != NULL_TAG) {
    instance = posState.copy;
  } else {
    add = true;
  }
  ZR_EVTWIZ_move_tire_body_copy_to_position(run.spindleFile.c_str(), run.shift, occurrence, add, row, posState.wheel,
                                            posState.spindle, &instance);
  if (add && instance != NULL_TAG) {
    posState.copy = instance;
    run.group->setMovingCompInstTag(instance);
  }
}

void posLeft(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  using namespace Corvane;
  auto* step = static_cast<ZR_EVTWIZ_position_step*>(client);
  const PosRun run = posRun(step);
  const tag_t instance = run.group ? run.group->askMovingCompInstTag() : NULL_TAG;
  const tag_t occurrence = posTireOccurrence(run);
  if (run.edit && occurrence) {
    tirePosCheck(HK_DISP_set_highlight(occurrence, 0));
    posSwapClearanceCopies(occurrence, false);
  }
  PosData data;
  if (instance != NULL_TAG && (run.definition != 0 || occurrence != NULL_TAG) && posRead(run.spindleFile, &data)) {
    double origin[3], axes[6];
    if (run.newTireBody) {
      posBase(data, 0, run.shift, origin);
      std::memcpy(axes, kIdentity, sizeof axes);
    } else {
      posCopyPlacement(data, 0, run.shift, posState.wheel, posState.spindle, origin, axes);
    }
    posMove(instance, origin, axes);
  }
  // The ready flag stays for the next visit.
  const bool ready = posState.ready;
  posState = PositionState{};
  posState.ready = ready;
}

}  // namespace

void ZR_EVTWIZ_move_tire_body_to_position(const char* spindleFile, int index, double shift, tag_t instance) {
  PosData d;
  if (!posRead(spindleFile ? spindleFile : "", &d) || index < 0 || index >= static_cast<int>(d.wheels.size())) return;
  double origin[3], r[9], axes[6];
  posBase(d, index, shift, origin);
  posRotation(posTireFrame(d, 0), posTireFrame(d, index), r);
  posAxes(r, axes);
  posMove(instance, origin, axes);
}

void ZR_EVTWIZ_move_tire_body_copy_to_position(const char* spindleFile, double shift, tag_t occurrence, bool add,
                                               int index, const double wheel[3], const double spindle[3],
                                               tag_t* instance) {
  PosData d;
  if (!posRead(spindleFile ? spindleFile : "", &d) || index < 0 || index >= static_cast<int>(d.wheels.size())) return;
  if (add && ZR_EVTWIZ_add_tire_body_copy(wheel, spindle, occurrence, instance) != 0) return;
  double origin[3], axes[6];
  posCopyPlacement(d, index, shift, wheel, spindle, origin, axes);
  posMove(*instance, origin, axes);
}

int ZR_EVTWIZ_add_tire_body_copy(const double wheel[3], const double spindle[3], tag_t occurrence, tag_t* instance) {
  *instance = NULL_TAG;
  HK_ASSEM_component_data_s data;
  tirePosCheck(HK_ASSEM_ask_component_data(occurrence, &data));
  double v[3];
  for (int k = 0; k < 3; ++k) v[k] = wheel[k] - spindle[k];
  double r[9], axes[6];
  posRotation(posFrame(wheel, v), posAbsolute(), r);
  posAxes(r, axes);
  PART_load_status_s status;
  tirePosCheck(HK_ASSEM_add_part_to_assembly(CONTEXT_ask_work_part(), data.part_name, nullptr, "tire_body_copy", wheel,
                                         axes, -1, instance, &status));
  return *instance != NULL_TAG ? 0 : -1;
}

namespace Corvane {

int ZR_EVTWIZ_position_step::uiMain() {
  MT_item_s items[kPosItemCount];
  tessun::setLabel(items[0],
                   "Specify an individual tire position, and then the tire body will be moved to that position.");
  tessun::setChoice(items[kPosListItem], MT_LIST, "", {}, -1);
  items[kPosListItem].valueChanged = posRowChosen;
  items[kPosListItem].valueClient = this;
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kPosItemCount, posEntered, posLeft, this);
  return result == -5 && !posState.ready ? 0 : result;
}

}  // namespace Corvane
