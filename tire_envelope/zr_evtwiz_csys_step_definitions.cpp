// The CSYS step of "Object Definition" (tire given as bodies): the tire
// coordinate system, which cuts the tire bodies into the profile curves,
// and the wheel centerline shift, checked against the part's own units.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/csys.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/groups.h"
#include "host/intersect.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/plane.h"
#include "host/select.h"
#include "host/suspension.h"
#include "host/ui.h"
#include "host/undo.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_module.h"

namespace {

constexpr const char* kCsysPrompt = "Specify tire CSYS and wheel offset";
enum { kCsysSpecify = 2, kCsysShift = 4, kCsysItems = 5 };

void csysRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

// The largest wheel centerline shift: 25 inch, in the work part's units.
double csysShiftLimit() { return PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH ? 25.0 : 25.0 * 25.4; }

bool csysShiftInRange(double value) { return value >= 0.0 && value <= csysShiftLimit(); }

Corvane::ZR_EVTWIZ_obj_group* csysGroup(Corvane::ZR_EVTWIZ_csys_step* step) {
  return dynamic_cast<Corvane::ZR_EVTWIZ_obj_group*>(step->askGroup());
}

bool csysHasProfile(Corvane::ZR_EVTWIZ_obj_group* group) {
  int count = 0;
  tag_t* curves = nullptr;
  group->askProfileCurves(&count, &curves);
  if (count > 0) SM_free(curves);
  return count > 0;
}

void csysOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<Corvane::ZR_EVTWIZ_csys_step*>(client);
  Corvane::ZR_EVTWIZ_obj_group* group = csysGroup(step);
  bool next = true;
  if (step->askStatus()) {
    if (group->askTireCSYS() == NULL_TAG || !csysHasProfile(group)) next = false;
    const double shift = group->askWheelOffset();
    MT_item_s* field = mtAskItem(dialog, kCsysShift);
    field->dvalue = shift;
    field->text = tessun::formatValue(shift);
    if (!csysShiftInRange(shift)) next = false;
  } else {
    next = false;
  }
  WIZ_change_next_sensitivity(dialog, next);
  if (auto* app = dynamic_cast<Corvane::ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea(kCsysPrompt);
}

void csysShiftChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<Corvane::ZR_EVTWIZ_csys_step*>(client);
  Corvane::ZR_EVTWIZ_obj_group* group = csysGroup(step);
  const double value = mtAskItem(dialog, item)->dvalue;
  group->setWheelOffset(value);
  if (!csysShiftInRange(value)) {
    const bool inch = PART_ask_units(CONTEXT_ask_work_part()) == PART_UNITS_INCH;
    char text[133];
    std::snprintf(text, sizeof text, "Enter a value between 0.0 and %.1f %s.", csysShiftLimit(), inch ? "inch" : "mm");
    MT_input_validation_message("Wheel Centerline Shift", text);
    WIZ_change_next_sensitivity(dialog, false);
    return;
  }
  WIZ_change_next_sensitivity(dialog, group->askTireCSYS() != NULL_TAG);
}

void csysClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<Corvane::ZR_EVTWIZ_csys_step*>(client);
  csysGroup(step)->setWheelOffset(mtAskItem(data->dialog, kCsysShift)->dvalue);
  step->setStatus(true);
}

// The layer of the tire csys: the customer default ZR_TE_WHEEL_CSYS_LAYER,
// 1 when it gives no layer of the part.
int csysWheelLayer() { return ZR_EVTWIZ_default_integer("ZR_TE_WHEEL_CSYS_LAYER", 1); }

// The tire csys of the picked frame, named "TIRE_CSYS", made on the wheel
// csys layer; the work layer before it is the work layer again also when
// the creation failed.
tag_t csysCreateOnLayer(const double origin[3], const double matrix[9]) {
  int previous = 1;
  csysRaise(HK_LAYER_ask_work_layer(&previous));
  csysRaise(HK_LAYER_set_status(csysWheelLayer(), 1));
  tag_t matrixTag = NULL_TAG, csys = NULL_TAG;
  int rc = HK_CSYS_create_matrix(matrix, &matrixTag);
  if (rc == 0) rc = HK_CSYS_create_csys(origin, matrixTag, &csys);
  if (rc == 0) rc = ES_add_entity_name(csys, "TIRE_CSYS");
  // Nothing of a failed creation stays in the part (a csys goes with its
  // matrix); a failing clean-up is reported beside the failure that caused
  // it.
  const tag_t made = csys != NULL_TAG ? csys : matrixTag;
  if (rc != 0 && made != NULL_TAG)
    if (int gone = HK_OBJ_delete_object(made))
      Corvane::Error::Exception(gone).report("zr_evtwiz_csys_step_definitions", __LINE__);
  const int restored = HK_LAYER_set_status(previous, 1);
  csysRaise(rc);
  csysRaise(restored);
  return csys;
}

// Discards an object the step made: at once in create mode (`now`), or
// onto the application's clean-up list.
void csysDiscard(Corvane::ZR_EVTWIZ_app* app, const std::vector<tag_t>& objects, bool now) {
  for (tag_t t : objects) {
    if (t == NULL_TAG) continue;
    if (now)
      csysRaise(HK_OBJ_delete_object(t));
    else
      app->addCleanTags(1, &t);
  }
}

}  // namespace

tag_t ZR_EVTWIZ_create_tire_csys(const double origin[3], const double matrix[9]) {
  return csysCreateOnLayer(origin, matrix);
}

void ZR_EVTWIZ_specify_tire_csys(Corvane::ZR_EVTWIZ_csys_step* step) {
  int mark = 0, previous = 0;
  csysRaise(UNDO_KZ_set_mark(1, "Tire CSYS", &mark));
  csysRaise(UNDO_KZ_set_mark_importance(mark, 1, &previous));
  try {
    int option = 0;
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {0, 0, 0};
    const int response = ZR_UTIL_pick_csys("Pick the Tire CSYS", &option, matrix, origin);
    if (response == 3) {
      Corvane::ZR_EVTWIZ_obj_group* group = csysGroup(step);
      auto* app = dynamic_cast<Corvane::ZR_EVTWIZ_app*>(step->askApp());
      const bool edit = app->isEdit();
      int count = 0;
      tag_t* curves = nullptr;
      group->askProfileCurves(&count, &curves);
      const std::vector<tag_t> oldCurves(curves, curves + (count > 0 ? count : 0));
      if (count > 0) SM_free(curves);
      csysDiscard(app, oldCurves, !edit);
      csysDiscard(app, {group->askTireCSYS(), step->askIntPlane()}, false);
      group->clearProfileCurves();
      group->setTireCSYS(NULL_TAG);
      step->setIntPlane(NULL_TAG);
      tag_t* bodies = nullptr;
      int bodyCount = 0;
      group->askTireObjs(&bodyCount, &bodies);
      const std::vector<tag_t> tireBodies(bodies, bodies + (bodyCount > 0 ? bodyCount : 0));
      if (bodyCount > 0) SM_free(bodies);
      const tag_t csys = csysCreateOnLayer(origin, matrix);
      tag_t plane = NULL_TAG;
      csysRaise(HK_MODL_create_plane(origin, matrix + 6, &plane));
      step->setIntPlane(plane);
      std::vector<tag_t> cut;
      for (tag_t body : tireBodies) {
        int n = 0;
        HK_MODL_intersect_result_s* results = nullptr;
        csysRaise(HK_MODL_intersect_objects(body, plane, 0.0, &n, &results));
        std::vector<tag_t> made;
        for (int i = 0; i < n; ++i)
          if (results[i].kind == 2 && results[i].curve) made.push_back(results[i].curve);
        SM_free(results);
        for (tag_t curve : made) {
          csysRaise(ES_add_entity_name(curve, "TIRE_PROFILE_CURVE"));
          cut.push_back(curve);
        }
      }
      if (!cut.empty()) group->setProfileCurves(static_cast<int>(cut.size()), cut.data());
      group->setTireCSYS(csys);
      if (cut.empty()) {
        const char* lines[] = {"There is no intersection found on the XOY plane to the tire solids."};
        mtErrorDialog("No Intersection Found", lines, 1);
      }
    }
  } catch (const Corvane::Error::Exception& e) {
    e.report("zr_evtwiz_csys_step_definitions", __LINE__);
    (void)UNDO_KZ_undo_to_mark(mark, "Tire CSYS");
    char message[133] = "";
    ERROR_decode(e.askCode(), message);
    const char* lines[] = {message};
    mtErrorDialog("Error", lines, 1);
  }
  mtPromptArea(kCsysPrompt);
}

namespace Corvane {

int ZR_EVTWIZ_csys_step::uiMain() {
  if (isAppEdit()) WIZ_set_to_da2_dialog(askDialogDefinition());
  MT_item_s items[kCsysItems];
  tessun::setLabel(items[0],
                   "Reorient the WCS so that it orients the tire; align XC with the spindle axis and YC with the "
                   "wheel centerline.");
  tessun::setBitmap(items[1], "illu_tire_centerline.bmp");
  tessun::setButton(items[kCsysSpecify], "Specify CSYS");
  items[kCsysSpecify].bitmap = "csys_2_lc";
  tessun::setLabel(items[3],
                   "The wheel centerline shift is a shift in the distance between the mounting face on the hub and "
                   "the wheel centerline. A positive value translates the tire outboard.");
  tessun::setRealField(items[kCsysShift], "Wheel Ceneterline Shift:", 20.0);
  items[kCsysShift].valueChanged = csysShiftChanged;
  items[kCsysShift].valueClient = this;
  WIZ_add_post_constructor(this, csysOpened, this);
  WIZ_add_destructor(this, csysClosed, this);
  const int result = WIZ_dialog(this, items, kCsysItems);
  if (result == kCsysSpecify) ZR_EVTWIZ_specify_tire_csys(this);
  return result;
}

}  // namespace Corvane
