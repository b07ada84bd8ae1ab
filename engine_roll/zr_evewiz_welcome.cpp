// The engine roll wizard's welcome group with its welcome and comments
// steps, and the finish step: the portions of the wizard the user runs, the
// comment lines kept with the envelope, and the last word before Finish.
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/ui.h"

namespace {

using namespace Corvane;

ZR_EVEWIZ_app* eveAppOf(WIZARD_step* step) { return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp()); }
ZR_EVEWIZ_wel_group* welcomeGroupOf(WIZARD_step* step) {
  return static_cast<ZR_EVEWIZ_wel_group*>(eveAppOf(step)->groupAt(ZR_EVEWIZ_WELCOME_GROUP));
}

// ---- welcome ------------------------------------------------------------------------------

enum { kEveWelcome = 0, kEveAbout, kEveQuestion, kEveEnvelope, kEveClearance, kEveWelcomeItems };

void ignoreToggle(MT_dialog_p, int, void*) {}

void openWelcome(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_welcome_step*>(client);
  eveAppOf(step)->setCurrentDialogData(dialog);
  if (step->askStatus()) {
    const int portions = welcomeGroupOf(step)->askDefinition();
    mtAskItem(dialog, kEveEnvelope)->ivalue = portions == 1 || portions == 3 ? 1 : 0;
    mtAskItem(dialog, kEveClearance)->ivalue = portions == 2 || portions == 3 ? 1 : 0;
  }
  mtPromptArea("Choose portions of wizard to execute");
}

void closeWelcome(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVEWIZ_welcome_step*>(client);
  const int envelope = mtAskItem(data->dialog, kEveEnvelope)->ivalue != 0 ? 1 : 0;
  const int clearance = mtAskItem(data->dialog, kEveClearance)->ivalue != 0 ? 1 : 0;
  ZR_EVEWIZ_wel_group* group = welcomeGroupOf(step);
  group->setReadyForApply(true);
  group->setDefinition(envelope + 2 * clearance);
}

// ---- comments -------------------------------------------------------------------------------

enum { kEveCommentsLabel = 0, kEveCommentsText, kEveCommentsItems };

void openComments(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_comments_step*>(client);
  eveAppOf(step)->setCurrentDialogData(dialog);
  if (step->askStatus()) {
    TEXT_lines_s lines;
    welcomeGroupOf(step)->askComment(&lines);
    std::vector<std::string>& shown = mtAskItem(dialog, kEveCommentsText)->lines;
    shown.clear();
    for (int i = 0; i < lines.count; ++i) shown.push_back(lines.lines[i]);
    TEXT_free_lines(&lines);
  }
  mtPromptArea("Enter comments to be stored with the envelope feature");
}

// The comment lines the welcome group keeps.
std::vector<std::string> storedComment(ZR_EVEWIZ_wel_group* group) {
  TEXT_lines_s lines;
  group->askComment(&lines);
  std::vector<std::string> out;
  for (int i = 0; i < lines.count; ++i) out.push_back(lines.lines[i] ? lines.lines[i] : "");
  TEXT_free_lines(&lines);
  return out;
}

void closeComments(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVEWIZ_comments_step*>(client);
  const std::vector<std::string>& shown = mtAskItem(data->dialog, kEveCommentsText)->lines;
  ZR_EVEWIZ_wel_group* group = welcomeGroupOf(step);
  group->setReadyForApply(true);
  // The comment is part of the envelope instance: another comment than the
  // one kept (an empty box keeps it) writes the instance again.
  if (!shown.empty() && shown != storedComment(group)) eveAppOf(step)->setUpdate(true);
  std::vector<const char*> texts;
  for (const std::string& line : shown) texts.push_back(line.c_str());
  TEXT_lines_s lines;
  ZR_create_text_lines(static_cast<int>(texts.size()), texts.data(), &lines);
  group->setComment(&lines);
  TEXT_free_lines(&lines);
}

// ---- finish ---------------------------------------------------------------------------------

void openFinish(MT_dialog_p dialog, void* client) {
  eveAppOf(static_cast<ZR_EVEWIZ_finish_step*>(client))->setCurrentDialogData(dialog);
  mtPromptArea("Choose Finish to exit the wizard");
}

}  // namespace

namespace Corvane {

void ZR_EVEWIZ_wel_group::apply() {
  static_cast<ZR_EVEWIZ_design_step*>(askApp()->getCurrentStep())->setStatus(true);
}

void ZR_EVEWIZ_wel_group::askComment(TEXT_lines_p lines) {
  const int count = OM_ask_array_length(this, CommentAttId);
  if (count <= 0) return;
  std::vector<const char*> texts;
  for (int i = 0; i < count; ++i) texts.push_back(OM_ask_string_elem(this, CommentAttId, i));
  ZR_create_text_lines(count, texts.data(), lines);
}

void ZR_EVEWIZ_wel_group::setComment(TEXT_lines_p lines) {
  if (!lines || lines->count <= 0) return;
  OM_set_array_length(this, CommentAttId, lines->count);
  for (int i = 0; i < lines->count; ++i) OM_set_string_elem(this, CommentAttId, i, lines->lines[i]);
}

int ZR_EVEWIZ_welcome_step::uiMain() {
  MT_item_s items[kEveWelcomeItems];
  tessun::setLabel(items[kEveWelcome], "Welcome to the Engine Roll Wizard.");
  tessun::setLabel(items[kEveAbout],
                   "This wizard helps you build the motion envelope that represents\nthe range of motion of the "
                   "engine assembly due to acceleration,\nbraking,and cornering.");
  tessun::setLabel(items[kEveQuestion], "What portions of the Engine Roll Wizard would you like to execute?");
  tessun::setToggle(items[kEveEnvelope], "Create Motion Envelope", true);
  tessun::setToggle(items[kEveClearance], "Load Clearance Browser and Generate Reports", true);
  items[kEveEnvelope].valueChanged = ignoreToggle;
  items[kEveClearance].valueChanged = ignoreToggle;
  const int result = tessun::runStepDialog(this, isAppEdit(), items, kEveWelcomeItems, openWelcome, closeWelcome, this);
  if (result != MT_NEXT || welcomeGroupOf(this)->askDefinition() != ZR_EVEWIZ_PORTIONS_NONE) return result;
  const char* lines[] = {"You have not chosen anything to be done. Are you sure you want to exist?"};
  const char* buttons[] = {"OK", "Cancel"};
  const int answer = mtMessageDialog("warning", "Select step you will go through", lines, 1, buttons, 2, 0);
  return answer == 0 ? MT_CANCEL : 0;
}

int ZR_EVEWIZ_comments_step::uiMain() {
  MT_item_s items[kEveCommentsItems];
  tessun::setLabel(items[kEveCommentsLabel], "Enter comments to be stored with the envelope feature.");
  tessun::setMultiText(items[kEveCommentsText], "", {});
  return tessun::runStepDialog(this, isAppEdit(), items, kEveCommentsItems, openComments, closeComments, this);
}

int ZR_EVEWIZ_finish_step::uiMain() {
  MT_item_s items[1];
  tessun::setLabel(items[0],
                   "Choose Finish to exit the Engine Roll Wizard, or browse any steps\nto change the inputs. The "
                   "Clearance Browser is still available\nfor analysis if it was loaded.");
  return tessun::runStepDialog(this, isAppEdit(), items, 1, openFinish, nullptr, this);
}

}  // namespace Corvane
