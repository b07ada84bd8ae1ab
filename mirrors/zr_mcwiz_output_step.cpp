// The mirror certification wizard's output group and its output step: the
// colours of the result geometry and the user's remark lines. Leaving the
// output step forward, or finishing on it, writes the rule instance; an
// instance the rule class could not build keeps the step not done, so that
// the user stays on it. The navigator shows the done output and report
// steps with an "Edit" action each.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/wizard.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_mcwiz_rule.h"

namespace {

using namespace Corvane;

ZR_MCWIZ_app* outputAppOf(WIZARD_step_group* group) { return static_cast<ZR_MCWIZ_app*>(group->askApp()); }
ZR_MCWIZ_app* outputAppOf(ZR_WIZ_design_step* step) { return outputAppOf(step->askGroup()); }

// ---- the group's navigator children ----------------------------------------

const int kOutputChildExpressions[] = {ZR_MCWIZ_EXP_REPORT, ZR_MCWIZ_EXP_OUTPUT};
constexpr int kOutputChildCount = 2;

struct OutputNode {
  int step;
  const char* name;
  const char* icon;
};
const OutputNode kOutputNodes[] = {
    {ZR_MCWIZ_OUTPUT_STEP, "Output Options", "display_output_sc.bmp"},
    {ZR_MCWIZ_REPORT_STEP, "Report", "report_sc.bmp"},
};

// The step child `index` stands for; -1 when there is no such child.
int outputStepOfChild(ZR_MCWIZ_opt_group* group, unsigned int index) {
  return ZR_MCWIZ_step_exp_child_step(outputAppOf(group), kOutputChildExpressions, kOutputChildCount, index);
}

const OutputNode* outputNodeOf(int step) {
  for (const OutputNode& n : kOutputNodes)
    if (n.step == step) return &n;
  return nullptr;
}

// ---- the output step's dialog ------------------------------------------------

enum {
  kOutputIntro = 0,
  kOutputSeparator = 2,
  kRemarks,
  kColorTable,
  kGeneral,
  kGeneralFiller,
  kLeftEye,
  kRightEye,
  kLeftEyeUp,
  kLeftEyeDown,
  kRightEyeUp,
  kRightEyeDown,
  kColorTableEnd,
  kOutputItemCount,
};

// The colour fields in the order of the group's colours.
struct ColorRow {
  int item;
  const char* label;
  bool outside;  // shown for an outside mirror (else for an inside one)
  bool inside;
};
const ColorRow kColors[ZR_MCWIZ_COLOR_COUNT] = {
    {kGeneral, "General", true, true},          {kLeftEye, "Left Eye", true, false},
    {kRightEye, "Right Eye", true, false},      {kLeftEyeUp, "Left Eye-Up", false, true},
    {kLeftEyeDown, "Left Eye-Down", false, true}, {kRightEyeUp, "Right Eye-Up", false, true},
    {kRightEyeDown, "Right Eye-Down", false, true},
};
constexpr int kFirstVisitColor = 2;

void openOutput(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_app* app = outputAppOf(step);
  ZR_MCWIZ_opt_group* group = app->askOutputGroup();
  DISP_refresh();
  const int location = app->askLocation();
  int colors[ZR_MCWIZ_COLOR_COUNT];
  std::vector<std::string> lines;
  if (step->askResult()) {
    group->askObjectColor(colors);
    int count = 0;
    char** stored = nullptr;
    group->askUserRemarks(&count, &stored);
    for (int i = 0; i < count && stored; ++i) {
      lines.emplace_back(stored[i] ? stored[i] : "");
      SM_free(stored[i]);
    }
    SM_free(stored);
  } else {
    for (int& c : colors) c = kFirstVisitColor;
  }
  tessun::dialogItem(dialog, kRemarks).lines = lines;
  const bool outside = location == ZR_MCWIZ_DRIVER_SIDE || location == ZR_MCWIZ_PASSENGER_SIDE;
  for (int i = 0; i < ZR_MCWIZ_COLOR_COUNT; ++i) {
    MT_item_s& item = tessun::dialogItem(dialog, kColors[i].item);
    item.ivalue = colors[i];
    item.visible = outside ? kColors[i].outside : kColors[i].inside;
  }
  // The report can be reached only for a mirror that may be certified;
  // Finish stays, so that a study can still be written.
  WIZ_change_next_sensitivity(dialog, app->isCertify());
  WIZ_step_enable_finish_button(dialog);
  app->setCurrentDialogData(dialog);
  mtPromptArea("Define the output options");
}

void closeOutput(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_MCWIZ_opt_group* group = outputAppOf(step)->askOutputGroup();
  int colors[ZR_MCWIZ_COLOR_COUNT];
  for (int i = 0; i < ZR_MCWIZ_COLOR_COUNT; ++i) colors[i] = tessun::dialogItem(data->dialog, kColors[i].item).ivalue;
  group->setObjectColor(colors);
  std::vector<std::string> kept;
  for (const std::string& line : tessun::dialogItem(data->dialog, kRemarks).lines) {
    std::string text = ZR_MCWIZ_clean_remark(line.c_str());
    if (!text.empty()) kept.push_back(text);
  }
  std::vector<char*> lines;
  for (std::string& text : kept) lines.push_back(&text[0]);
  group->setUserRemarks(static_cast<int>(lines.size()), lines.empty() ? nullptr : lines.data());
  tessun::markStepEntered(step);
  // Finish was this step's offer only.
  WIZ_step_disable_finish_button(data->dialog);
}

}  // namespace

std::string ZR_MCWIZ_clean_remark(const char* line) {
  std::string text = line ? line : "";
  if (!text.empty() && text.back() == ';') text.pop_back();
  if (!text.empty() && text.front() == '"') text = text.size() >= 2 ? text.substr(1, text.size() - 2) : "";
  return text;
}

namespace Corvane {

// The output step writes the instance; a write the rule class could not
// build leaves the step not done and makes no expression, so Next stays.
// Applied while another group's step is current (the readiness check of an
// edit), the group applies its first step: the instance is written again.
void ZR_MCWIZ_opt_group::apply() {
  ZR_MCWIZ_app* app = outputAppOf(this);
  auto* step = static_cast<ZR_WIZ_design_step*>(app->getCurrentStep());
  if (!step || step->askGroup() != this) step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(ZR_MCWIZ_OUTPUT_STEP));
  if (step == getStepAtIndex(ZR_MCWIZ_OUTPUT_STEP)) {
    if (app->createMirrorRule() != 0) {
      step->setStatus(false);
      return;
    }
    step->setStatus(true);
    step->setResult(true);
    ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_OUTPUT);
  } else if (step == getStepAtIndex(ZR_MCWIZ_REPORT_STEP)) {
    step->setStatus(true);
    step->setResult(true);
    ZR_MCWIZ_create_step_exp(app, ZR_MCWIZ_EXP_REPORT);
  }
}

// Open once the mirror-target restrictions are done.
bool ZR_MCWIZ_opt_group::isAvailable() {
  return outputAppOf(this)->askStep(ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_MTRESTRICT_STEP)->askResult();
}

void ZR_MCWIZ_opt_group::askChildObjects(int* count, tag_t** objects) {
  ZR_MCWIZ_step_exp_children(outputAppOf(this), kOutputChildExpressions, kOutputChildCount, count, objects, nullptr);
}

unsigned int ZR_MCWIZ_opt_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}

char* ZR_MCWIZ_opt_group::askChildNodeName(unsigned int index) {
  const OutputNode* node = outputNodeOf(outputStepOfChild(this, index));
  return node ? ZR_MCWIZ_node_text(node->name) : nullptr;
}

const char* ZR_MCWIZ_opt_group::askChildNodeIcon(unsigned int index) {
  const OutputNode* node = outputNodeOf(outputStepOfChild(this, index));
  return node ? ZR_MCWIZ_node_text(node->icon) : nullptr;
}

int ZR_MCWIZ_opt_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_MCWIZ_opt_group::askLeafMb3Actions(unsigned int index) {
  const int step = outputStepOfChild(this, index);
  return ZR_MCWIZ_edit_action(askGroupNumber(), step < 0 ? 0 : step);
}

int ZR_MCWIZ_output_step::uiMain() {
  MT_item_s items[kOutputItemCount];
  drawIntroArea(items, kOutputIntro);
  tessun::setSeparator(items[kOutputSeparator]);
  tessun::setMultiText(items[kRemarks], "User Remarks", {});
  tessun::setBeginGroup(items[kColorTable], 2);
  for (const ColorRow& row : kColors) tessun::setIntegerField(items[row.item], row.label, 1);
  tessun::setLabel(items[kGeneralFiller], "");
  tessun::setEndGroup(items[kColorTableEnd]);
  return tessun::runStepDialog(this, items, kOutputItemCount, openOutput, closeOutput, this);
}

}  // namespace Corvane
