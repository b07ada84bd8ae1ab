// The engine roll wizard's face step: checking the envelope. A face picked
// on the envelope body tells which load case made it; a load case chosen
// in the list shows the engine's envelope at that case alone, a separate
// load-case body made from a temporary one-case envelope rule, moved from
// case to case while the offset stays the same and made anew when it
// changes. The load-case body goes when the step's dialog closes.
#include <cmath>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_envelope.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/csys.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/face.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"

namespace {

using namespace Corvane;

constexpr const char* kLoadCaseRule = "eve_envelope_loadcase";

// The load-case body and the load case it stands at; none: 0 and 0.
struct LoadCaseBody {
  tag_t body = NULL_TAG;
  int index = 0;
};
LoadCaseBody loadCase;

void resetLoadCase() { loadCase = LoadCaseBody(); }
const tessun::LibraryStateReset kLoadCaseReset(resetLoadCase);

enum { kFaceAbout = 0, kFaceBlank, kFaceList, kFaceSelection, kFaceItems };

void raiseFaceCode(int rc) {
  if (rc) ERROR_raise(rc);
}

ZR_EVEWIZ_app* faceAppOf(WIZARD_step* step) { return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp()); }

// The offset of a load case; a case the offset step keeps none for takes
// the default offset of the part's units, so nothing reads past what is
// stored.
double offsetOf(const std::vector<double>& offsets, int k) {
  if (k >= 0 && static_cast<std::size_t>(k) < offsets.size()) return offsets[static_cast<std::size_t>(k)];
  int units = 1;
  raiseFaceCode(HK_PART_ask_units(CONTEXT_ask_work_part(), &units));
  return units == 1 ? 20.0 : 1.0;
}

// The load cases' frames the envelope instance gives back.
std::vector<HK_frame_s> loadCaseFrames(const std::string& path) {
  KBL_rule_value_t value;
  raiseFaceCode(KBL_evaluate_rule_to_value((path + "motion_path_frame:").c_str(), &value));
  std::vector<HK_frame_s> frames;
  for (const KBL_rule_value_t& item : value.items) {
    if (item.items.size() != 4) continue;
    HK_frame_s f;
    for (int k = 0; k < 3; ++k) {
      f.origin[k] = item.items[0].xyz[k];
      f.x[k] = item.items[1].xyz[k];
      f.y[k] = item.items[2].xyz[k];
      f.z[k] = item.items[3].xyz[k];
    }
    frames.push_back(f);
  }
  return frames;
}

// Moves the load-case body by the transform that takes frame `from` to
// frame `to`.
void moveBody(const std::vector<HK_frame_s>& frames, int from, int to) {
  if (from < 0 || to < 0 || static_cast<std::size_t>(from) >= frames.size() ||
      static_cast<std::size_t>(to) >= frames.size())
    return;
  double matrix[16];
  raiseFaceCode(compute_transform(&frames[static_cast<std::size_t>(from)], &frames[static_cast<std::size_t>(to)],
                                  matrix));
  tag_t moved = NULL_TAG, group = NULL_TAG;
  int status = 0;
  raiseFaceCode(hk5947(matrix, &loadCase.body, 1, 1, 0, 2, &moved, &group, &status));
}

// Moves the load-case body from the case it stands at to case `to`,
// through the first case's frame.
void moveLoadCaseBody(ZR_EVEWIZ_app* app, int to) {
  const std::vector<HK_frame_s> frames = loadCaseFrames(ZR_EVEWIZ_instance_path(app));
  ZR_UTIL_begin_api();
  try {
    double first[16], second[16], both[16];
    if (static_cast<std::size_t>(to) < frames.size() && static_cast<std::size_t>(loadCase.index) < frames.size()) {
      raiseFaceCode(compute_transform(&frames[static_cast<std::size_t>(loadCase.index)], &frames[0], first));
      raiseFaceCode(compute_transform(&frames[0], &frames[static_cast<std::size_t>(to)], second));
      raiseFaceCode(HK_MTX4_multiply(first, second, both));
      tag_t moved = NULL_TAG, group = NULL_TAG;
      int status = 0;
      raiseFaceCode(hk5947(both, &loadCase.body, 1, 1, 0, 2, &moved, &group, &status));
    }
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  mtStatusArea(("Transforming to load case " + std::to_string(to + 1)).c_str());
  loadCase.index = to;
}

void deleteLoadCaseRule() {
  if (!ZR_RL_ask_rule_exist("root:", kLoadCaseRule)) return;
  raiseFaceCode(HK_RL_delete_instance_rule("root:", kLoadCaseRule));
}

void dropLoadCaseBody() {
  if (loadCase.body != NULL_TAG) raiseFaceCode(HK_OBJ_delete_object(loadCase.body));
  loadCase = LoadCaseBody();
}

}  // namespace

// A separate body of the envelope at load case k: a one-case envelope rule
// written, its body copied where it stands and the rule deleted again.
int ZR_EVEWIZ_make_loadcase_body(ZR_EVEWIZ_face_step* step, int k, tag_t* body) {
  *body = NULL_TAG;
  ZR_EVEWIZ_app* app = faceAppOf(step);
  bool edit = false;
  app->isEdit(&edit);
  auto* study = static_cast<ZR_EVEWIZ_cs_group*>(app->groupAt(ZR_EVEWIZ_STUDY_GROUP));
  const bool changed = study->askComponentsChange();
  const bool done = app->askEnvelopeDone();
  const std::string rule = app->ruleName();
  const std::string path = ZR_EVEWIZ_instance_path(app);
  MT_set_working_indicator(true);
  if (changed) {
    int saved = 0;
    if (int rc = ZR_EVEWIZ_reduce_and_save_points(app, &saved)) {
      MT_set_working_indicator(false);
      return rc;
    }
    const std::string list = ZR_EVEWIZ_store_points_list(rule, path);
    // The list is recorded on the envelope, so that it goes with it and
    // no list rule stays unreferenced.
    if (!list.empty() && ZR_RL_ask_rule_exist("root:", rule.c_str()))
      raiseFaceCode(ZR_RL_create_rule_no_update(path.c_str(), "points_list_attri_name", "string parameter modifiable",
                                                tessun::ruleStringLiteral(list).c_str(), nullptr));
  } else {
    mtStatusArea("Retrieve extreme points in point cloud");
    if (edit && !done) ZR_EVEWIZ_retrieve_points_list(path);
  }
  const ZR_EVEWIZ_load_cases cases = ZR_EVEWIZ_read_load_cases(
      static_cast<ZR_EVEWIZ_motion_group*>(app->groupAt(ZR_EVEWIZ_MOTION_GROUP))->askrollfilename());
  if (k < 0 || static_cast<std::size_t>(k) >= cases.points.size()) {
    MT_set_working_indicator(false);
    return -1;
  }
  int count = 0;
  tag_t* tags = nullptr;
  static_cast<ZR_EVEWIZ_component_step*>(app->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2))->askEveObjs(&count, &tags);
  const tessun::HostArray<tag_t> tagsHeld(tags);
  char* comps = nullptr;
  char* objs = nullptr;
  const int chain = ZR_EVEWIZ_generate_envelope_obj_chain(count, tags, &comps, &objs);
  const tessun::HostString compsHeld(comps), objsHeld(objs);
  raiseFaceCode(chain);
  ZR_EVEWIZ_envelope_texts texts;
  texts.comps = comps ? comps : "{}";
  texts.objs = objs ? objs : "{}";
  texts.motionPath = ZR_EVEWIZ_motion_path_text({cases.points[static_cast<std::size_t>(k)]});
  texts.offset = ZR_EVEWIZ_offset_text({offsetOf(ZR_EVEWIZ_stored_offsets(app), k)});
  double csys[9];
  raiseFaceCode(ZR_EVEWIZ_create_reference_csys(&cases.points[0], csys));
  texts.objsCsys = ZR_EVEWIZ_nine_text(csys);
  texts.refChain = "\"\"";
  texts.option = "1";
  raiseFaceCode(ZR_RL_create_rule_no_update("root:", kLoadCaseRule, "child", ZR_EVEWIZ_envelope_value(texts).c_str(),
                                            nullptr));
  raiseFaceCode(ZR_update_do_update());
  tag_t made = NULL_TAG;
  ZR_UTIL_begin_api();
  try {
    int psTag = 0;
    raiseFaceCode(ZR_RL_ask_integer((std::string("Root:") + kLoadCaseRule + ":target_obj_tag:").c_str(), &psTag));
    // A rule that built no body gives none (the host's "no kernel body").
    const int asked = HK_PS_ask_object_of_ps_tag(psTag, &made);
    if (asked != 620010) raiseFaceCode(asked);
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  if (made != NULL_TAG) {
    const double zero[3] = {0, 0, 0};
    double matrix[16];
    raiseFaceCode(hk5943(zero, matrix));
    tag_t group = NULL_TAG;
    int status = 0;
    raiseFaceCode(hk5947(matrix, &made, 1, 2, 0, 2, body, &group, &status));
  }
  deleteLoadCaseRule();
  MT_set_working_indicator(false);
  app->setEnvelopeDone(true);
  return *body != NULL_TAG ? 0 : -1;
}

// Moves the load-case body through every load case and gives the one at
// which it comes nearest to `object` (ties keep the earlier case; none
// nearer than 100000 leaves `loadCaseOut` as it was).
int ZR_EVEWIZ_find_nearest_loadcase(const std::string& path, tag_t object, int* loadCaseOut) {
  const std::vector<HK_frame_s> frames = loadCaseFrames(path);
  ZR_UTIL_begin_api();
  try {
    if (loadCase.index != 0) {
      moveBody(frames, loadCase.index, 0);
      loadCase.index = 0;
    }
    double best = 100000;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (i > 0) {
        moveBody(frames, static_cast<int>(i) - 1, static_cast<int>(i));
        loadCase.index = static_cast<int>(i);
      }
      double distance = 0, a[3], b[3];
      if (ZR_ask_minimum_distance(loadCase.body, object, &distance, a, b) == 0 && distance < best) {
        best = distance;
        *loadCaseOut = static_cast<int>(i);
      }
    }
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  return 0;
}

namespace {

// Brings the load-case body to case k: moved while the offset stays, made
// anew when it changes. Returns 0, or the failure of making it.
int bringLoadCaseBody(ZR_EVEWIZ_face_step* step, int k) {
  ZR_EVEWIZ_app* app = faceAppOf(step);
  if (loadCase.body == NULL_TAG) {
    tag_t body = NULL_TAG;
    const int rc = ZR_EVEWIZ_make_loadcase_body(step, k, &body);
    loadCase.body = body;
    loadCase.index = k;
    return rc;
  }
  const std::vector<double> offsets = ZR_EVEWIZ_stored_offsets(app);
  if (std::fabs(offsetOf(offsets, k) - offsetOf(offsets, loadCase.index)) > kZrEvewizOffsetEpsilon) {
    dropLoadCaseBody();
    tag_t body = NULL_TAG;
    const int rc = ZR_EVEWIZ_make_loadcase_body(step, k, &body);
    loadCase.body = body;
    loadCase.index = k;
    return rc;
  }
  moveLoadCaseBody(app, k);
  return 0;
}

}  // namespace

int ZR_EVEWIZ_show_loadcase_of_face(ZR_EVEWIZ_face_step* step, tag_t face, int* loadCaseOut) {
  ZR_EVEWIZ_app* app = faceAppOf(step);
  if (loadCase.body == NULL_TAG) {
    tag_t body = NULL_TAG;
    ZR_EVEWIZ_make_loadcase_body(step, 0, &body);
    if (body == NULL_TAG) return -1;
    loadCase.body = body;
    loadCase.index = 0;
  }
  int nearest = 0;
  ZR_EVEWIZ_find_nearest_loadcase(ZR_EVEWIZ_instance_path(app), face, &nearest);
  *loadCaseOut = nearest;
  bringLoadCaseBody(step, nearest);
  return 0;
}

namespace {

int acceptsEnvelopeFace(tag_t face, int, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_face_step*>(client);
  tag_t body = NULL_TAG;
  ZR_UTIL_begin_api();
  const int rc = HK_MODL_ask_face_body(face, &body);
  ZR_UTIL_end_api();
  if (rc) return 0;
  auto* offset = static_cast<ZR_EVEWIZ_offset_step*>(faceAppOf(step)->stepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0));
  return body != NULL_TAG && body == offset->askEveTag() ? 1 : 0;
}

void facePicked(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_face_step*>(client);
  SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
  SEL_selected_object_s* last = SEL_find_tail_of_list(&selection->selected);
  const tag_t face = last ? last->tag : NULL_TAG;
  SEL_free_list(&selection->selected);
  if (face == NULL_TAG) return;
  SEL_add_tag_to_list(&selection->selected, face);
  SEL_highlight_list(&selection->selected);
  int found = 0;
  ZR_EVEWIZ_show_loadcase_of_face(step, face, &found);
  mtAskItem(dialog, kFaceList)->ivalue = found;
}

void loadCaseChosen(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_face_step*>(client);
  const int k = mtAskItem(dialog, item)->ivalue;
  if (k < 0) return;
  bringLoadCaseBody(step, k);
  if (loadCase.body != NULL_TAG) DSS_HILT_highlight_object(loadCase.body);
}

void openFaces(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_face_step*>(client);
  ZR_EVEWIZ_app* app = faceAppOf(step);
  step->askGroup()->setReadyForApply(true);
  app->setCurrentDialogData(dialog);
  const ZR_EVEWIZ_load_cases cases = ZR_EVEWIZ_read_load_cases(
      static_cast<ZR_EVEWIZ_motion_group*>(app->groupAt(ZR_EVEWIZ_MOTION_GROUP))->askrollfilename());
  mtAskItem(dialog, kFaceList)->choices = cases.names;
  ZR_EVEWIZ_restore_static_position(app);
  mtPromptArea("Select faces on envelope, or choose a load condition");
}

void closeFaces(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVEWIZ_face_step*>(client);
  ZR_EVEWIZ_restore_static_position(faceAppOf(step));
  deleteLoadCaseRule();
  dropLoadCaseBody();
  raiseFaceCode(ZR_update_do_update());
}

}  // namespace

namespace Corvane {

int ZR_EVEWIZ_face_step::uiMain() {
  MT_item_s items[kFaceItems];
  tessun::setLabel(items[kFaceAbout],
                   "Select faces on the motion envelope to identify the contributing\nload condition. Or choose a load "
                   "condition and the resulting faces\non the envelope are highlighted. Choose next when finished "
                   "with\nverification.");
  tessun::setLabel(items[kFaceBlank], "");
  tessun::setChoice(items[kFaceList], MT_LIST, "", {}, -1);
  items[kFaceList].valueChanged = loadCaseChosen;
  items[kFaceList].valueClient = this;
  tessun::setSelection(items[kFaceSelection]);
  SEL_selection_p selection = ZR_EVEWIZ_ask_selection();
  items[kFaceSelection].selection = selection;
  SEL_free_list(&selection->selected);
  SEL_set_defaults(selection, 32, 0, acceptsEnvelopeFace, facePicked, this);
  const SEL_filter_triple_s faces = {ZR_TYPE_SOLID, ZR_SOLID_FACE, 20};
  SEL_enable_filter_triples(selection, 1, &faces);
  return tessun::runStepDialog(this, isAppEdit(), items, kFaceItems, openFaces, closeFaces, this);
}

}  // namespace Corvane
