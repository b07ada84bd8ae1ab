// The engine roll wizard's "Construct study" group with its study file and
// master part steps: the part the envelope is built in (the work part, or a
// new part made through File New, the older new-part dialog or the
// product-data manager), and the master part that holds the engine
// assembly, added to the study part as a component so that the engine can
// be moved without touching the master part's data.
#include <string>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/ui.h"

namespace {

using namespace Corvane;

// What the study file and master part steps keep from one opening to the
// next: the unit system of the study part being chosen, whether each
// step's input is acceptable, and the master part name as the master part
// step last opened with the step done (" " for none). The name is kept
// whole, however long: a name cut short would name another part, whose
// component the step would then look for and remove.
struct StudyState {
  int units = 1;
  bool studyAccepted = false;
  bool masterAccepted = false;
  std::string masterAtOpen = " ";
  tag_t masterNode = NULL_TAG;     // "expression_name_0"
  tag_t componentNode = NULL_TAG;  // "expression_name_1"
};
StudyState study;

void resetStudyState() { study = StudyState(); }
const tessun::LibraryStateReset kStudyReset(resetStudyState);

constexpr const char* kStudyPrompt = "Enter study file name";
constexpr const char* kMasterPrompt = "Enter the master part name";
constexpr const char* kStudyWarning = "Create Study File";
constexpr const char* kPartExists = "Part already exists, Please input the part name again";
// Steps of the wizard, counted over every group, from which a new master
// part clears the status: the engine component step and every later one.
constexpr int kFirstStepAfterMaster = 4;

ZR_EVEWIZ_app* studyAppOf(WIZARD_step* step) { return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp()); }
ZR_EVEWIZ_cs_group* studyGroupOf(WIZARD_step* step) {
  return static_cast<ZR_EVEWIZ_cs_group*>(studyAppOf(step)->groupAt(ZR_EVEWIZ_STUDY_GROUP));
}

// A part's unit system in the host's codes 1 metric, 2 inch.
int unitSystemOf(tag_t part) { return PART_ask_units(part) == PART_UNITS_INCH ? 2 : 1; }

void raiseOn(int rc) {
  if (rc) ERROR_raise(rc);
}

// The name a part file's existence is checked by: the name with ".prt"
// unless it ends in it already, in any case.
std::string checkName(const std::string& name) {
  static const std::string ext = ".prt";
  if (name.size() >= ext.size()) {
    std::string tail = name.substr(name.size() - ext.size());
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ext) return name;
  }
  return name + ext;
}

bool fileExists(const std::string& name) {
  int exists = 0;
  raiseOn(CFI_ask_file_exist(name.c_str(), &exists));
  return exists != 0;
}

void oneButtonMessage(const char* kind, const char* title, const char* line) {
  const char* lines[] = {line};
  const char* buttons[] = {"&Ok"};
  mtMessageDialog(kind, title, lines, 1, buttons, 1, 0);
}

// A part's file name (its name while it has none).
std::string fileNameOf(tag_t part) {
  char* file = nullptr;
  raiseOn(PART_ask_file_name(part, &file));
  std::string name = file ? file : "";
  SM_free(file);
  return name;
}

// A part file's leaf name: without folder and extension.
std::string leafNameOf(const std::string& name) {
  char* leaf = nullptr;
  raiseOn(PART_file_name_for_display(name.c_str(), 5, &leaf));
  std::string out = leaf ? leaf : "";
  SM_free(leaf);
  return out;
}

// ---- study file step --------------------------------------------------------------------

enum { kStudyAbout = 0, kStudyChoice, kStudyCurrent, kStudyNew, kStudyQuestion, kStudyName, kStudyBrowse, kStudyItems };

void studyNameSensitive(MT_dialog_p dialog, bool sensitive) {
  mtChangeItemSensitivity(dialog, kStudyName, sensitive && !ZR_ask_pdm_integration_active());
  mtChangeItemSensitivity(dialog, kStudyBrowse, sensitive);
}

void studyAccept(MT_dialog_p dialog, bool accepted) {
  WIZ_change_next_sensitivity(dialog, accepted);
  study.studyAccepted = accepted;
}

void openStudyFile(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_studyfile_step*>(client);
  ZR_EVEWIZ_cs_group* group = studyGroupOf(step);
  studyAppOf(step)->setCurrentDialogData(dialog);
  const tag_t work = CONTEXT_ask_work_part();
  if (work != NULL_TAG) study.units = unitSystemOf(work);
  if (step->askStatus()) {
    studyNameSensitive(dialog, false);
    mtAskItem(dialog, kStudyName)->text = group->askfilename();
    study.studyAccepted = true;
  } else if (work != NULL_TAG) {
    studyNameSensitive(dialog, false);
    group->setReadyForApply(true);
    group->setfilename(fileNameOf(work).c_str());
    group->setunits(study.units);
    studyAccept(dialog, true);
  } else {
    mtAskItem(dialog, kStudyChoice)->ivalue = 1;
    mtAskItem(dialog, kStudyChoice)->insensitiveChoices = {0};
    studyAccept(dialog, false);
  }
  mtPromptArea(kStudyPrompt);
  if (ZR_ask_pdm_integration_active()) mtChangeItemSensitivity(dialog, kStudyName, false);
}

void studyChoiceChanged(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_studyfile_step*>(client);
  if (mtAskItem(dialog, item)->ivalue == 0) {
    studyNameSensitive(dialog, false);
    studyAccept(dialog, true);
    return;
  }
  studyNameSensitive(dialog, true);
  studyAccept(dialog, false);
  const tag_t work = CONTEXT_ask_work_part();
  if (work != NULL_TAG) studyGroupOf(step)->setunits(unitSystemOf(work));
}

void studyNameActivated(MT_dialog_p dialog, int item, void*) {
  if (!mtAskItem(dialog, item)->text.empty()) studyAccept(dialog, true);
}

// The study name through the newer File New dialog: the File New object is
// kept for the group's apply, which commits its builder. An object kept
// from an earlier Browse is released first.
void browseFileNew(MT_dialog_p dialog, ZR_EVEWIZ_cs_group* group) {
  int units = group->askunits();
  char* name = nullptr;
  OM::Object* object = nullptr;
  int result = MT_CANCEL;
  try {
    result = ZR_UTIL_file_new_dialog("Create New Part", &units, &name, &object);
  } catch (...) {
    if (object) OM_delete_object(object);
    throw;
  }
  if (Vestibel::FileNewUiType* earlier = group->GetFileNewUi()) {
    group->SetFileNewUi(nullptr);
    ZR_UTIL_delete_builder_object(earlier);
  }
  group->SetFileNewUi(static_cast<Vestibel::FileNewUiType*>(object));
  if (result == MT_FINISH && name) {
    mtAskItem(dialog, kStudyName)->text = name;
    studyAccept(dialog, true);
  }
  SM_free(name);
}

// The study name through the older new-part dialog: outside the
// product-data manager a name whose part file exists, or a unit system
// other than the study's, is refused with a warning.
void browseCreateDialog(MT_dialog_p dialog, ZR_EVEWIZ_cs_group* group) {
  int units = study.units;
  char* chosen = nullptr;
  int response = MT_CANCEL;
  raiseOn(UI_PART_display_create_dialog("Choose new part file name", 11, &units, &chosen, &response));
  const std::string name = chosen ? chosen : "";
  SM_free(chosen);
  if (response != MT_FINISH) return;
  if (!ZR_ask_pdm_integration_active()) {
    if (fileExists(checkName(name))) {
      oneButtonMessage("warning", kStudyWarning, kPartExists);
      mtPromptArea(kStudyPrompt);
      return;
    }
    if (group->askunits() != units) {
      oneButtonMessage("warning", kStudyWarning,
                       "Study file has a different unit than the master part.\nPlease use the master part unit.");
      mtAskItem(dialog, kStudyName)->text.clear();
      study.studyAccepted = false;
      mtPromptArea(kStudyPrompt);
      return;
    }
  }
  mtAskItem(dialog, kStudyName)->text = name;
  studyAccept(dialog, true);
  mtPromptArea(kStudyPrompt);
}

void browseStudyFile(MT_dialog_p dialog, int, void* client) {
  ZR_EVEWIZ_cs_group* group = studyGroupOf(static_cast<ZR_EVEWIZ_studyfile_step*>(client));
  if (!bui_Part_using_new_filenew()) {
    browseCreateDialog(dialog, group);
    return;
  }
  if (bui_Part_needs_templates_installed()) return;
  browseFileNew(dialog, group);
  mtPromptArea(kStudyPrompt);
}

void closeStudyFile(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVEWIZ_studyfile_step*>(client);
  if (mtAskItem(data->dialog, kStudyChoice)->ivalue == 1) {
    ZR_EVEWIZ_cs_group* group = studyGroupOf(step);
    group->setReadyForApply(true);
    group->setfilename(mtAskItem(data->dialog, kStudyName)->text.c_str());
    group->setunits(study.units);
  }
  study.units = 1;
  mtPromptArea(kStudyPrompt);
}

// ---- master part step ----------------------------------------------------------------------

enum { kMasterAbout = 0, kMasterQuestion, kMasterName, kMasterBrowse, kMasterItems };

void masterAccept(MT_dialog_p dialog, bool accepted) {
  WIZ_change_next_sensitivity(dialog, accepted);
  study.masterAccepted = accepted;
}

// Whether the root part can serve without a master part: it holds a solid
// or faceted body of its own, or components.
bool rootHoldsEngine() {
  const tag_t root = CONTEXT_ask_root_part();
  if (root == NULL_TAG) return false;
  if (HK_OBJ_cycle_objs_in_part(root, ZR_TYPE_SOLID, NULL_TAG) != NULL_TAG) return true;
  constexpr int kFacetedBody = 139;
  if (HK_OBJ_cycle_objs_in_part(root, kFacetedBody, NULL_TAG) != NULL_TAG) return true;
  tag_t* children = nullptr;
  const int count = HK_ASSEM_ask_part_occ_children(PART_ask_occ_part_of_part(root), &children);
  SM_free(children);
  return count > 0;
}

void openMaster(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_partname_step*>(client);
  studyAppOf(step)->setCurrentDialogData(dialog);
  if (ZR_ask_pdm_integration_active()) mtChangeItemSensitivity(dialog, kMasterName, false);
  if (step->askStatus()) {
    const std::string name = studyGroupOf(step)->askpartname();
    mtAskItem(dialog, kMasterName)->text = name;
    study.masterAtOpen = name;
    if (name.empty())
      masterAccept(dialog, false);
    else
      study.masterAccepted = true;
  } else {
    // A master part of an earlier envelope is nothing this one replaces.
    study.masterAtOpen = " ";
    WIZ_change_next_sensitivity(dialog, false);
  }
  if (rootHoldsEngine()) masterAccept(dialog, true);
  mtPromptArea(kMasterPrompt);
}

// Checks the master part name and says why one cannot be used.
void masterChosen(MT_dialog_p dialog, const std::string& name) {
  tag_t part = NULL_TAG;
  int workUnits = 1;
  switch (ZR_EVEWIZ_load_master_part(name.c_str(), &part, &workUnits)) {
    case 0:
      masterAccept(dialog, true);
      break;
    case 1:
      oneButtonMessage("error", "Load Master Part", "Part do not exists, Please input the part name again");
      study.masterAccepted = false;
      break;
    default:
      oneButtonMessage("error", "Mismatch Part Units",
                       workUnits == 1
                           ? "The master part is in inches, the study part is in different unit.\nPlease close the "
                             "parts and open the study part using the same unit\nas the master part."
                           : "The master part is in metric, the study part is in different unit.\nPlease close the "
                             "parts and open the study part using the same unit\nas the master part.");
      WIZ_change_next_sensitivity(dialog, false);
      break;
  }
  mtPromptArea(kMasterPrompt);
}

void masterNameActivated(MT_dialog_p dialog, int item, void*) { masterChosen(dialog, mtAskItem(dialog, item)->text); }

void browseMaster(MT_dialog_p dialog, int, void*) {
  char* chosen = nullptr;
  int response = MT_CANCEL;
  raiseOn(UI_PART_display_open_dialog("Choose master part name", 12, &chosen, &response));
  const std::string name = chosen ? chosen : "";
  SM_free(chosen);
  if (response != MT_FINISH) return;
  mtAskItem(dialog, kMasterName)->text = name;
  masterChosen(dialog, name);
}

void closeMaster(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  ZR_EVEWIZ_cs_group* group = studyGroupOf(static_cast<ZR_EVEWIZ_partname_step*>(client));
  group->setReadyForApply(true);
  group->setpartname(mtAskItem(data->dialog, kMasterName)->text.c_str());
  mtPromptArea(kMasterPrompt);
}

// After Next on the master part step: a master part other than the one the
// step opened with replaces it: the old one's component leaves the study
// part and the group's apply adds the new one.
void replaceMaster(ZR_EVEWIZ_partname_step* step) {
  ZR_EVEWIZ_cs_group* group = studyGroupOf(step);
  group->setMasterChange(false);
  const std::string old = study.masterAtOpen;
  if (old == " " || old == group->askpartname()) return;
  // A step passed without a name added no component to remove.
  if (!old.empty()) {
    const tag_t under = PART_ask_occ_part_of_part(CONTEXT_ask_work_part());
    const tag_t component = OCC_ask_instance_of_name(under, leafNameOf(old).c_str());
    if (component != NULL_TAG) raiseOn(ASSY_remove_component(component));
  }
  if (step->askStatus()) group->setMasterChange(true);
}

// ---- the group's apply ---------------------------------------------------------------------

// The study part: the loaded part of the study file name, or a new part.
void makeStudyPart(ZR_EVEWIZ_cs_group* group) {
  const std::string file = group->askfilename();
  char* lookup = nullptr;
  raiseOn(ZR_ask_orvi_name(file.c_str(), &lookup));
  const tag_t loaded = PART_ask_part_tag(lookup);
  SM_free(lookup);
  if (loaded != NULL_TAG) {
    raiseOn(HK_PART_set_display_part(loaded));
    raiseOn(ASSY_set_work_part(loaded));
    return;
  }
  tag_t created = NULL_TAG;
  if (Vestibel::FileNewUiType* fileNew = group->GetFileNewUi()) {
    if (JA_BUILDER* builder = fileNew->GetBuilder()) raiseOn(JAX_BUILDER_commit(builder, &created));
    ZR_UTIL_delete_builder_object(fileNew);
    group->SetFileNewUi(nullptr);
  } else if (ZR_ask_pdm_integration_active()) {
    char* decoded = nullptr;
    if (KZMGR_decode_cli_part_file(file.c_str(), &decoded) == 0) {
      const int rc = KZMGR_new_part_from_template(decoded, "", nullptr, false, &created);
      SM_free(decoded);
      raiseOn(rc);
    }
  } else {
    raiseOn(HK_PART_new(file.c_str(), group->askunits(), &created));
  }
  group->setpartname("");
}

// The master part as a component of the displayed part, at the identity
// placement and named by the part's leaf name. A step passed without a
// name (the study part holds the engine already) adds nothing.
void addMaster(ZR_EVEWIZ_cs_group* group) {
  const std::string name = group->askpartname();
  if (name.empty()) return;
  const tag_t display = CONTEXT_ask_displayed_part();
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  tag_t instance = NULL_TAG;
  raiseOn(ZR_EVEWIZ_add_part_to_assy(display, name.c_str(), "", leafNameOf(name).c_str(), identity, &instance));
  raiseOn(ZR_EVEWIZ_adjust_view(display));
}

}  // namespace

// ---- the master part check ---------------------------------------------------------------------

int ZR_EVEWIZ_load_master_part(const char* name, tag_t* part, int* workUnits) {
  *part = NULL_TAG;
  const std::string file = name ? name : "";
  if (!ZR_ask_pdm_integration_active() && !fileExists(file)) return 1;
  tag_t opened = NULL_TAG;
  PART_load_status_s status;
  raiseOn(BASE_open_part_quietly(file.c_str(), &opened, &status));
  *workUnits = unitSystemOf(CONTEXT_ask_work_part());
  if (unitSystemOf(opened) != *workUnits) return 2;
  *part = opened;
  return 0;
}

namespace Corvane {

// ---- group ---------------------------------------------------------------------------------

void ZR_EVEWIZ_cs_group::apply() {
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  auto* current = static_cast<ZR_EVEWIZ_design_step*>(app->getCurrentStep());
  switch (app->currentStepIndex()) {
    case 0: {
      makeStudyPart(this);
      KBL_init_part(CONTEXT_ask_displayed_part());
      KBL_init_part(CONTEXT_ask_work_part());
      bool edit = false;
      app->isEdit(&edit);
      // A new envelope is named once per run: the study file step passed
      // again (after Back) keeps the name the envelope was written under.
      if (!edit && app->ruleName().empty()) {
        char* rule = nullptr;
        raiseOn(CK_RL_auto_get_next_rule_name("EVE_ENVELOPE", &rule));
        const std::string name = rule ? rule : "";
        SM_free(rule);
        app->setRuleName(name.c_str());
      }
      break;
    }
    case 1: {
      bool changed = false;
      isMasterChange(&changed);
      if (!changed && current->askStatus()) break;
      addMaster(this);
      int total = 0;
      for (int g = 0; g < ZR_EVEWIZ_GROUP_COUNT; ++g) {
        WIZARD_step_group* group = app->getGroupAtIndex(g);
        for (int s = 0; s < group->askNumSteps(); ++s, ++total)
          if (total >= kFirstStepAfterMaster) app->stepAt(g, s)->setStatus(false);
      }
      break;
    }
    default:
      break;
  }
  current->setStatus(true);
}

bool ZR_EVEWIZ_cs_group::isAvailable() {
  return static_cast<ZR_EVEWIZ_app*>(askApp())->stepAt(ZR_EVEWIZ_WELCOME_GROUP, 1)->askStatus();
}

void ZR_EVEWIZ_cs_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
  const tag_t root = CONTEXT_ask_root_part();
  if (root == NULL_TAG) return;
  for (tag_t* node : {&study.masterNode, &study.componentNode}) {
    const std::string name = node == &study.masterNode ? "expression_name_0" : "expression_name_1";
    raiseOn(EXP_ask_exp_tag_of_var(root, name.c_str(), node));
    if (*node == NULL_TAG) raiseOn(EXP_create_exp_tag(root, (name + "=0").c_str(), node));
  }
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  tag_t children[3];
  int n = 0;
  if (app->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2)->askStatus()) {
    children[n++] = study.componentNode;
    children[n++] = study.masterNode;
  } else if (app->stepAt(ZR_EVEWIZ_STUDY_GROUP, 1)->askStatus()) {
    children[n++] = study.masterNode;
  } else if (!app->stepAt(ZR_EVEWIZ_STUDY_GROUP, 0)->askStatus()) {
    return;
  }
  children[n++] = root;
  *count = n;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * n));
  for (int i = 0; i < n; ++i) (*objects)[i] = children[i];
}

char* ZR_EVEWIZ_cs_group::askChildNodeName(unsigned int child) {
  if (child == CONTEXT_ask_root_part()) return ZR_EVEWIZ_node_text("Study File");
  if (child == study.masterNode) return ZR_EVEWIZ_node_text("Master File");
  return ZR_EVEWIZ_node_text("Component");
}

const char* ZR_EVEWIZ_cs_group::askChildNodeIcon(unsigned int) { return ZR_EVEWIZ_node_text("block"); }

WIZ_wiznav_3mb_action_s* ZR_EVEWIZ_cs_group::askLeafMb3Actions(unsigned int child) {
  const int step = child == CONTEXT_ask_root_part() ? 0 : child == study.masterNode ? 1 : 2;
  return leafEditAction(child, step);
}

// ---- steps ---------------------------------------------------------------------------------

int ZR_EVEWIZ_studyfile_step::uiMain() {
  MT_item_s items[kStudyItems];
  tessun::setLabel(items[kStudyAbout],
                   "This wizard creates a study file that is used to contain a copy\nof the engine in its "
                   "transformed positions.");
  tessun::setChoice(items[kStudyChoice], MT_RADIO_BOX, "part", {"use current part", "create a new part"}, 0);
  items[kStudyChoice].choicePictures = {"piecepart", "filenew"};
  items[kStudyChoice].valueChanged = studyChoiceChanged;
  items[kStudyChoice].valueClient = this;
  tessun::setLabel(items[kStudyCurrent], "Use current work part as study part");
  tessun::setLabel(items[kStudyNew], "Create a new part as study part");
  tessun::setLabel(items[kStudyQuestion], "What name should be given to the study file?");
  tessun::setTextField(items[kStudyName], "", "");
  items[kStudyName].valueChanged = studyNameActivated;
  tessun::setButton(items[kStudyBrowse], "Browse", browseStudyFile, this);
  const int result =
      tessun::runStepDialog(this, isAppEdit(), items, kStudyItems, openStudyFile, closeStudyFile, this);
  if (result != MT_NEXT) return result;
  if (ZR_ask_pdm_integration_active()) return MT_NEXT;
  const std::string file = studyGroupOf(this)->askfilename();
  if (fileExists(checkName(file)) && PART_ask_part_tag(file.c_str()) == NULL_TAG) {
    oneButtonMessage("warning", kStudyWarning, kPartExists);
    study.studyAccepted = false;
    return 0;
  }
  return study.studyAccepted ? MT_NEXT : 0;
}

int ZR_EVEWIZ_partname_step::uiMain() {
  MT_item_s items[kMasterItems];
  tessun::setLabel(items[kMasterAbout],
                   "The master part contains the engine assembly and components that\nare to be added to the study "
                   "file. By copying the data in this\nway, the engine can be repositioned without modifying the "
                   "original\ndata.");
  tessun::setLabel(items[kMasterQuestion], "What is the master part name?");
  tessun::setTextField(items[kMasterName], "", "");
  items[kMasterName].valueChanged = masterNameActivated;
  tessun::setButton(items[kMasterBrowse], "Browse", browseMaster, this);
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kMasterItems, openMaster, closeMaster, this);
  if (result != MT_NEXT) return result;
  replaceMaster(this);
  return study.masterAccepted ? MT_NEXT : 0;
}

}  // namespace Corvane
