// The "Comment Step": free comment lines stored with the envelope feature,
// kept by the welcome group.
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_steps.h"

std::vector<std::string> ZR_EVTWIZ_split_comment(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    if (to > from) lines.push_back(text.substr(from, to - from));
    from = to + 1;
  }
  return lines;
}

namespace Corvane {

namespace {

enum { kCommentTextItem = 1, kCommentItemCount = 2 };

ZR_EVTWIZ_wel_group* commentGroup(ZR_EVTWIZ_comment_step* step) {
  return dynamic_cast<ZR_EVTWIZ_wel_group*>(step->askGroup());
}

void commentOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVTWIZ_comment_step*>(client);
  std::vector<std::string> lines;
  if (step->askStatus()) {
    int count = 0;
    char** stored = nullptr;
    if (ZR_EVTWIZ_wel_group* group = commentGroup(step)) group->askComment(&count, &stored);
    for (int i = 0; stored && i < count; ++i) {
      lines.push_back(stored[i] ? stored[i] : "");
      SM_free(stored[i]);
    }
    SM_free(stored);
  } else {
    std::string text;
    if (ZR_EVTWIZ_read_default_text("ZR_TE_COMMENTS", &text)) lines = ZR_EVTWIZ_split_comment(text);
  }
  mtAskItem(dialog, kCommentTextItem)->lines = lines;
  if (auto* app = dynamic_cast<ZR_WIZ_app*>(step->askApp())) app->setCurrentDialogData(dialog);
  mtPromptArea("Enter comments to be stored with the envelope feature");
}

void commentClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_EVTWIZ_comment_step*>(client);
  const std::vector<std::string>& lines = mtAskItem(data->dialog, kCommentTextItem)->lines;
  step->setStatus(true);
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  if (ZR_EVTWIZ_wel_group* group = commentGroup(step))
    group->setComment(static_cast<int>(texts.size()), texts.data());
}

}  // namespace

int ZR_EVTWIZ_comment_step::uiMain() {
  MT_item_s items[kCommentItemCount];
  tessun::setLabel(items[0], "Enter comments to be stored with the envelope feature.");
  tessun::setMultiText(items[kCommentTextItem], "", {});
  return tessun::runStepDialog(this, isAppEdit(), items, kCommentItemCount, commentOpened, commentClosed, this);
}

}  // namespace Corvane
