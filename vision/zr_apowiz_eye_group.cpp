// The A-pillar obstruction wizard's eye group: its apply by the step it
// shows (an eye step, or the eyellipse step, which links an eyellipse of
// another part into the work part), and its navigator child, the step
// expression of the current standard's eye choice.
#include "host/memory.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "vision/zr_apowiz_app.h"

namespace Corvane {

namespace {

ZR_APOWIZ_app* groupAppOf(WIZARD_step_group* group) { return static_cast<ZR_APOWIZ_app*>(group->askApp()); }

int groupStandardOf(WIZARD_step_group* group) { return groupAppOf(group)->askStandardStep()->askStandard(); }

// The step expression and the navigator name of a standard's eye choice.
const char* expressionOf(int standard) {
  return standard == ZR_APOWIZ_SAE_CLASS_A ? "SAE_CLASS_A" : standard == ZR_APOWIZ_SAE_CLASS_B ? "SAE_CLASS_B" : "EEC_EYE";
}
const char* nodeNameOf(int standard) {
  return standard == ZR_APOWIZ_SAE_CLASS_A   ? "SAE Class A Eye Definition"
         : standard == ZR_APOWIZ_SAE_CLASS_B ? "SAE Class B Eye Definition"
                                             : "EEC Eye Definition";
}

}  // namespace

void ZR_APOWIZ_eye_group::apply() {
  WIZARD_step* current = askApp()->getCurrentStep();
  int index = -1;
  for (int i = 0; i < askNumSteps(); ++i)
    if (getStepAtIndex(i) == current) index = i;
  if (index >= 0 && index < ZR_APOWIZ_EYELLIPSE_STEP) {
    auto* step = static_cast<ZR_APOWIZ_eye_step*>(getStepAtIndex(index));
    step->setStatus(true);
    step->setResult(step->CheckInput());
  } else if (index == ZR_APOWIZ_EYELLIPSE_STEP) {
    ZR_APOWIZ_app* app = groupAppOf(this);
    ZR_APOWIZ_eyellipse_step* step = app->askEyellipseStep();
    step->setStatus(true);
    step->setResult(step->createLinkEyellipse(app->askFrec()) == 0);
  } else {
    mtClearStatusArea();
  }
}

void ZR_APOWIZ_eye_group::askChildObjects(int* count, tag_t** objects) {
  *count = 0;
  *objects = nullptr;
  char rule[ZR_APOWIZ_TEXT_SIZE];
  groupAppOf(this)->askRuleName(rule);
  tag_t expression = NULL_TAG;
  if (!ZR_ask_step_exp_exist(rule, expressionOf(groupStandardOf(this)), &expression) || expression == NULL_TAG) return;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
  (*objects)[0] = expression;
  *count = 1;
}

unsigned int ZR_APOWIZ_eye_group::askNumChildNodes() {
  int count = 0;
  tag_t* objects = nullptr;
  askChildObjects(&count, &objects);
  SM_free(objects);
  return static_cast<unsigned int>(count);
}

const char* ZR_APOWIZ_eye_group::askChildNodeIcon(unsigned int) { return SM_string_copy("geometry_manikin_sc.bmp"); }

char* ZR_APOWIZ_eye_group::askChildNodeName(unsigned int) { return SM_string_copy(nodeNameOf(groupStandardOf(this))); }

int ZR_APOWIZ_eye_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_APOWIZ_eye_group::askLeafMb3Actions(unsigned int index) {
  return ZR_APOWIZ_edit_action(static_cast<int>(index), askGroupNumber(),
                               ZR_APOWIZ_eye_step_of_standard(groupStandardOf(this)));
}

}  // namespace Corvane
