// The "Choose Step": when the scenario's mechanism has more than two drive
// joints, the user picks the two the envelope is swept with (one joint
// alone drives both). The driver step reads the choice by index.
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace Corvane {

void ZR_EVTWIZ_choose_step_created_cb(MT_dialog_p dialog, void* client);
void ZR_EVTWIZ_choose_step_list_cb(MT_dialog_p dialog, int item, void* client);

namespace {

enum { kChooseQuestion = 2, kChooseList = 3, kChooseItems = 4 };

// Whether two drivers are chosen: Next goes on only then.
bool chooseReady = false;

void chooseReadyFor(MT_dialog_p dialog, bool ready) {
  chooseReady = ready;
  WIZ_change_next_sensitivity(dialog, ready);
}

// The names of the mechanism's articulation drive joints, in its order.
std::vector<std::string> chooseJointNames() {
  int count = 0;
  tag_t* joints = nullptr;
  ZR_UTIL_begin_api();
  const int rc = HK_ZR_MOTION_ask_articulation_drive_joints(&count, &joints);
  std::vector<std::string> names;
  int failed = rc;
  for (int i = 0; failed == 0 && i < count; ++i) {
    KMC_joint_s joint;
    failed = KMC_get_joint(joints[i], &joint);
    if (failed == 0) names.emplace_back(joint.name);
  }
  SM_free(joints);
  ZR_UTIL_end_api();
  if (failed) ERROR_raise(failed);
  return names;
}

void chooseStore(ZR_EVTWIZ_choose_step* step, const MT_item_s* list, int first, int second) {
  step->setSelIndex1(first);
  step->setSelName1(list->choices[first].c_str());
  step->setSelIndex2(second);
  step->setSelName2(list->choices[second].c_str());
}

}  // namespace

void ZR_EVTWIZ_choose_step_created_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_choose_step*>(client);
  MT_item_s* list = mtAskItem(dialog, kChooseList);
  list->choices = chooseJointNames();
  if (list->choices.empty()) {
    const char* lines[] = {"Not enough articulation drive joints in current mechanism!",
                           "There should be equal or more than two drive joints."};
    mtWarningDialog("Error", lines, 2);
  }
  // A done step shows the stored indexes; one beyond the list is left out.
  const int size = static_cast<int>(list->choices.size());
  const int first = step->askSelIndex1(), second = step->askSelIndex2();
  if (step->askStatus() && first >= 0 && first < size && second >= 0 && second < size) {
    list->picked.clear();
    list->picked.push_back(first);
    if (second != first) list->picked.push_back(second);
    chooseStore(step, list, first, second);
    chooseReadyFor(dialog, true);
  } else {
    chooseReadyFor(dialog, false);
  }
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Choose drivers");
}

void ZR_EVTWIZ_choose_step_list_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_choose_step*>(client);
  const MT_item_s* list = mtAskItem(dialog, item);
  const std::vector<int>& picked = list->picked;
  if (picked.size() == 1 || picked.size() == 2) {
    chooseStore(step, list, picked.front(), picked.back());
    chooseReadyFor(dialog, true);
  } else {
    chooseReadyFor(dialog, false);
  }
}

int ZR_EVTWIZ_choose_step::uiMain() {
  MT_item_s items[kChooseItems];
  drawIntroArea(items, 0);
  tessun::setLabel(items[kChooseQuestion],
                   "More than two scenario drivers were found. What drivers do you want to be used to create the "
                   "tire envelope?");
  tessun::setChoice(items[kChooseList], MT_LIST, "", {}, -1);
  items[kChooseList].multiple = true;
  items[kChooseList].valueChanged = ZR_EVTWIZ_choose_step_list_cb;
  items[kChooseList].valueClient = this;
  const int result =
      tessun::runStepDialog(this, isAppEdit(), items, kChooseItems, ZR_EVTWIZ_choose_step_created_cb, nullptr, this);
  return result == MT_NEXT && !chooseReady ? 0 : result;
}

}  // namespace Corvane
