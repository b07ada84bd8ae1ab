// The mirror certification wizard's face selection steps: the backlite
// sheet of an inside mirror, and the optional faces that may block the
// sight lines between eye and mirror and between mirror and target. One
// page serves the three: the selected faces are kept in the step's group
// as plain tags while the user selects, and, once the page closes after a
// change, as one smart collector standing for them. The backlite faces
// must sew into one piece before the user may go on.
#include <algorithm>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/mirror.h"
#include "host/select.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"

namespace {

using namespace Corvane;

// Where a step keeps its faces and the collector standing for them.
struct FaceAccess {
  void (*askFaces)(WIZARD_step_group* group, int* count, tag_t** faces);
  void (*setFaces)(WIZARD_step_group* group, int count, tag_t* faces);
  void (*askCollector)(WIZARD_step_group* group, tag_t* collector);
  void (*setCollector)(WIZARD_step_group* group, tag_t collector);
};

template <typename Group, void (Group::*AskFaces)(int*, tag_t**), void (Group::*SetFaces)(int, tag_t*),
          void (Group::*AskCollector)(tag_t*), void (Group::*SetCollector)(tag_t)>
constexpr FaceAccess faceAccess() {
  return {[](WIZARD_step_group* g, int* count, tag_t** faces) { (static_cast<Group*>(g)->*AskFaces)(count, faces); },
          [](WIZARD_step_group* g, int count, tag_t* faces) { (static_cast<Group*>(g)->*SetFaces)(count, faces); },
          [](WIZARD_step_group* g, tag_t* collector) { (static_cast<Group*>(g)->*AskCollector)(collector); },
          [](WIZARD_step_group* g, tag_t collector) { (static_cast<Group*>(g)->*SetCollector)(collector); }};
}

// What one face step shows and where it keeps its faces.
struct FacePage {
  int selectionScope;          // the host's selection defaults
  const char* description;     // the label under the introduction
  const char* outsideBitmap;   // the picture for an outside mirror
  const char* insideBitmap;    // ... and for an inside mirror
  const char* hint;            // a last label before the selection, or null
  const char* prompt;
  bool mandatory;              // faces that must sew into one piece
  FaceAccess access;
};

using FacesVehicle = ZR_MCWIZ_vpd_group;
using FacesOptions = ZR_MCWIZ_aod_group;

const FacePage kBacklite = {
    132,
    "Select faces that defines the rear window (backlite) day light opening (DLO).",
    "illu_mirror_sideback.bmp",
    "illu_mirror_sideback.bmp",
    "Hint: F3 hides the wizard dialog.",
    "Select a backlite sheet",
    true,
    faceAccess<FacesVehicle, &FacesVehicle::askBackliteSheet, &FacesVehicle::setBackliteSheet,
               &FacesVehicle::askBackliteCollector, &FacesVehicle::setBackliteCollector>()};

const FacePage kEyeMirror = {
    32,
    "Eye-Mirror Restrictions are defined as faces that block the sightlines between the eye and the mirror's "
    "reflective surface.",
    "illu_mirror_out_restrict1.bmp",
    "illu_mirror_inner_restrict1.bmp",
    nullptr,
    "Select optional vehicle geometries",
    false,
    faceAccess<FacesOptions, &FacesOptions::askEMRestrictions, &FacesOptions::setEMRestrictions,
               &FacesOptions::askEMCollector, &FacesOptions::setEMCollector>()};

const FacePage kMirrorTarget = {
    32,
    "Mirror-Target Restrictions are defined as faces that block the sightlines between the mirror and the target "
    "back plane.",
    "illu_mirror_out_restrict2.bmp",
    "illu_mirror_inner_restrict2.bmp",
    nullptr,
    "Select optional vehicle geometries",
    false,
    faceAccess<FacesOptions, &FacesOptions::askMTRestrictions, &FacesOptions::setMTRestrictions,
               &FacesOptions::askMTCollector, &FacesOptions::setMTCollector>()};

enum { kFacesIntro = 0, kFacesSeparator, kDescription, kFacesBitmap };

// What the page's callbacks share while it is up: the collectors' data and
// whether the user changed the selection since the page opened.
struct FaceRecord {
  ZR_WIZ_design_step* step = nullptr;
  const FacePage* page = nullptr;
  UI_SC_data_s collectors;
  bool changed = false;
};

SEL_list_p selectionList() { return SEL_ask_selected_objects(ZR_MCWIZ_ask_selection()); }

std::vector<tag_t> storedFaces(const FaceRecord& r) {
  int count = 0;
  tag_t* faces = nullptr;
  r.page->access.askFaces(r.step->askGroup(), &count, &faces);
  tessun::HostArray<tag_t> held(faces);
  return std::vector<tag_t>(faces, faces + (faces && count > 0 ? count : 0));
}

tag_t storedCollector(const FaceRecord& r) {
  tag_t collector = NULL_TAG;
  r.page->access.askCollector(r.step->askGroup(), &collector);
  return collector;
}

void enableCollectors(FaceRecord* r) {
  if (int rc = ZR_UTIL_enable_collectors(&r->collectors, ZR_MCWIZ_ask_selection(), 0)) ERROR_raise(rc);
}

void ZR_MCWIZ_face_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* r = static_cast<FaceRecord*>(client);
  ZR_WIZ_design_step* step = r->step;
  auto* app = static_cast<ZR_MCWIZ_app*>(step->askApp());
  DISP_refresh();
  r->changed = false;
  ZR_UTIL_init_collector_data_b(&r->collectors);
  if (app->askLocation() == ZR_MCWIZ_INSIDE)
    tessun::dialogItem(dialog, kFacesBitmap).bitmap = r->page->insideBitmap;
  // The stored faces show again; the collector, when there is one, stands
  // for them and shows what it selects now. Faces the step refused stay
  // selected for the user to correct, though the step is not done.
  tag_t collector = storedCollector(*r), loaded = NULL_TAG;
  std::vector<tag_t> faces = storedFaces(*r);
  if (step->askResult() || collector != NULL_TAG || !faces.empty()) {
    if (collector != NULL_TAG) ZR_UTIL_load_selection_list(selectionList(), 1, &collector, &loaded);
    else ZR_UTIL_load_selection_list(selectionList(), static_cast<int>(faces.size()), faces.data(), &loaded);
  }
  if (!step->askResult() && r->page->mandatory) WIZ_change_next_sensitivity(dialog, false);
  SEL_highlight_list(selectionList());
  enableCollectors(r);
  app->setCurrentDialogData(dialog);
  mtPromptArea(r->page->prompt);
}

void ZR_MCWIZ_face_step_selected_cb(MT_dialog_p dialog, void* client) {
  auto* r = static_cast<FaceRecord*>(client);
  WIZARD_step_group* group = r->step->askGroup();
  group->setReadyForApply(true);
  WIZ_change_next_sensitivity(dialog, true);
  int numSelected = 0, numDeselected = 0;
  tag_t *selected = nullptr, *deselected = nullptr;
  ZR_ask_selected_and_deselected_objects(ZR_MCWIZ_ask_selection(), &numSelected, &selected, &numDeselected,
                                         &deselected);
  tessun::HostArray<tag_t> heldSelected(selected), heldDeselected(deselected);
  std::vector<tag_t> faces = storedFaces(*r);
  for (int i = 0; i < numSelected; ++i)
    if (std::find(faces.begin(), faces.end(), selected[i]) == faces.end()) faces.push_back(selected[i]);
  for (int i = 0; i < numDeselected; ++i) faces.erase(std::remove(faces.begin(), faces.end(), deselected[i]), faces.end());
  r->page->access.setFaces(group, static_cast<int>(faces.size()), faces.data());
  SEL_highlight_list(selectionList());
  if (numSelected > 0 || numDeselected > 0) r->changed = true;
  ZR_UTIL_disable_collectors(&r->collectors.kind, ZR_MCWIZ_ask_selection());
  enableCollectors(r);
  if (r->page->mandatory && faces.empty()) WIZ_change_next_sensitivity(dialog, false);
}

// After a change the faces are kept as one collector of the work part, or
// as plain tags (collector 0) when they are not all in it.
void storeCollector(FaceRecord* r, std::vector<tag_t>& faces) {
  if (!r->changed) return;
  tag_t made = NULL_TAG;
  ZR_UTIL_store_selection_list(selectionList(), static_cast<int>(faces.size()), faces.empty() ? nullptr : faces.data(),
                               storedCollector(*r), &made);
  r->page->access.setCollector(r->step->askGroup(), made);
}

// Whether the backlite faces sew into one piece.
bool sewIntoOnePiece(std::vector<tag_t>& faces) {
  ZR_UTIL_begin_api();
  const bool onePiece = HK_ZR_MC_check_backlite(static_cast<int>(faces.size()), faces.data());
  ZR_UTIL_end_api();
  return onePiece;
}

void checkBacklite(MT_dialog_p dialog, FaceRecord* r, std::vector<tag_t>& faces) {
  WIZARD_step_group* group = r->step->askGroup();
  if (faces.empty()) {
    group->setReadyForApply(false);
    WIZ_change_next_sensitivity(dialog, false);
    return;
  }
  if (sewIntoOnePiece(faces)) {
    r->step->setStatus(true);
    group->setReadyForApply(true);
    WIZ_change_next_sensitivity(dialog, true);
    return;
  }
  r->step->setStatus(false);
  group->setReadyForApply(false);
  WIZ_change_next_sensitivity(dialog, false);
  const char* lines[] = {"Fail to sew selected backlite faces into one piece.",
                         "Please modify your selection of backlite faces so that\nthe faces form one piece."};
  mtErrorDialog("Failed to form one piece", lines, 2);
}

void ZR_MCWIZ_face_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* r = static_cast<FaceRecord*>(client);
  std::vector<tag_t> faces = storedFaces(*r);
  storeCollector(r, faces);
  if (r->page->mandatory) {
    checkBacklite(data->dialog, r, faces);
  } else {
    // An optional step is done whatever it holds: Next always leaves it.
    r->step->setStatus(true);
    r->step->askGroup()->setReadyForApply(true);
  }
  ZR_UTIL_disable_collectors(&r->collectors.kind, ZR_MCWIZ_ask_selection());
  SEL_free_list(selectionList());
}

// The page's record outlives its dialog: the shared selection keeps its
// address (the pick's client, the collectors' data) until another page sets
// its own, also when the dialog was left by a failure before the collectors
// went off, so that the next selection never reaches a record that is gone.
FaceRecord faceRecord;

int runFacePage(ZR_WIZ_design_step* step, const FacePage& page) {
  FaceRecord& record = faceRecord;
  record = FaceRecord();
  record.step = step;
  record.page = &page;
  SEL_free_list(selectionList());
  SEL_set_defaults(ZR_MCWIZ_ask_selection(), page.selectionScope, 0, nullptr, ZR_MCWIZ_face_step_selected_cb,
                   &record);

  enum { kMaxItems = 6 };
  MT_item_s items[kMaxItems];
  step->drawIntroArea(items, kFacesIntro);
  tessun::setSeparator(items[kFacesSeparator]);
  tessun::setLabel(items[kDescription], page.description);
  tessun::setBitmap(items[kFacesBitmap], page.outsideBitmap);
  int n = kFacesBitmap + 1;
  if (page.hint) tessun::setLabel(items[n++], page.hint);
  tessun::setSelection(items[n]);
  items[n++].selection = ZR_MCWIZ_ask_selection();
  return tessun::runStepDialog(step, items, n, ZR_MCWIZ_face_step_construct_cb, ZR_MCWIZ_face_step_destroy_cb,
                               &record);
}

}  // namespace

namespace Corvane {

int ZR_MCWIZ_backlite_step::uiMain() { return runFacePage(this, kBacklite); }
int ZR_MCWIZ_emrestrict_step::uiMain() { return runFacePage(this, kEyeMirror); }
int ZR_MCWIZ_mtrestrict_step::uiMain() { return runFacePage(this, kMirrorTarget); }

}  // namespace Corvane
