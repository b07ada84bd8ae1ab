// The feature dialogs' shared frame.
#include "feature_dialogs/ZRUI_frame.h"

#include <cstdio>
#include <string>

#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"

namespace tessun {

bool takeCheckedValue(const DialogValueCheck& check, double value) {
  if (dialogValueAccepted(check, value)) return true;
  showFeatureDialogMessage(check.message);
  return false;
}

bool takeTypedValue(const FeatureDialogPolicy& policy, Corvane::UICOMP_block* changed, const double* value) {
  if (!value) return true;
  for (std::size_t i = 0; i < policy.checkCount; ++i)
    if (changed->askName() == policy.checks[i].block) return takeCheckedValue(policy.checks[i], *value);
  return true;
}

void askForMissingInput(Corvane::UICOMP_feature* dialog, const FeatureDialogPolicy& policy) {
  if (policy.inputMissing && policy.inputMissing(dialog)) dialog->set_step_status(0);
}

void implementFeatureDialogInit(Corvane::UICOMP_feature* dialog, tag_t feature, const FeatureDialogBuilder& row,
                                void (*adjust)(Corvane::UICOMP_feature* dialog, bool editing),
                                const FeatureDialogPolicy* policy) {
  if (feature != NULL_TAG && ERROR_ask_checking_level() > 0) FEATURE_RECORD_check_tag(feature);
  tag_t builder = NULL_TAG;
  if (int rc = row.factory(CONTEXT_ask_work_part(), feature, &builder))
    ERROR_raise_with_text(rc, row.source, __LINE__, "%s", row.failure);
  dialog->setBuilder(row.lookup(builder));
  const bool editing = feature != NULL_TAG;
  dialog->create_tree(editing);
  if (adjust) adjust(dialog, editing);
  dialog->set_title(editing ? (std::string("Edit ") + row.title).c_str() : row.title);
  if (policy) askForMissingInput(dialog, *policy);
}

Corvane::JA_BUILDER* askBuilderOfTag(tag_t tag, int classId, const char* typeName, const char* source) {
  if (tag == NULL_TAG) return nullptr;
  if (ERROR_ask_checking_level() > 0) OM_check_tag_class(tag, classId);
  Corvane::OM::Object* object = TAG_ask_pointer_of_tag(tag);
  if (!object || !Corvane::OM::IsSubClass(object->askClassId(), classId))
    ERROR_raise_with_text(580014, source, __LINE__, "tag %u is not of type %s", tag, typeName);
  return static_cast<Corvane::JA_BUILDER*>(object);
}

namespace {

// The group of the dialog that holds a block; null for none.
Corvane::UICOMP_block* groupOf(Corvane::UICOMP_feature* dialog, Corvane::UICOMP_block* block) {
  for (Corvane::UICOMP_block* group : dialog->askBlocks())
    for (Corvane::UICOMP_block* member : group->askMembers())
      if (member == block) return group;
  return nullptr;
}

// Whether the user sees a block: it is visible, and so is every group that
// holds it.
bool shownIn(Corvane::UICOMP_feature* dialog, Corvane::UICOMP_block* block) {
  for (; block; block = groupOf(dialog, block))
    if (!block->isVisible()) return false;
  return true;
}

// The label the dialog shows for a block: its own, else the title of the
// group it leads (a point block of its own group, such as "Eye Point"),
// else its name.
std::string labelOf(Corvane::UICOMP_feature* dialog, Corvane::UICOMP_block* block) {
  for (const char* property : {"Label", "LabelString", "Title"}) {
    std::string label = block->askString(property);
    if (!label.empty()) return label;
  }
  Corvane::UICOMP_block* group = groupOf(dialog, block);
  if (group && group->askMembers().front() == block && !group->askString("Title").empty())
    return group->askString("Title");
  return block->askName();
}

}  // namespace

bool keepLostPoints(Corvane::UICOMP_feature* dialog) {
  for (Corvane::UICOMP_block* block : dialog->askBlocks()) {
    if (block->askKind() != Corvane::BlockValueKind::kPoint) continue;
    const std::string lost = block->askLostPointObject();
    // A point the dialog does not show (one of another eye type) is not in use.
    if (lost.empty() || !shownIn(dialog, block)) continue;
    const std::string label = labelOf(dialog, block);
    double p[3];
    block->askPoint(p);
    char at[160];
    std::snprintf(at, sizeof at, "(%g, %g, %g)", p[0], p[1], p[2]);
    const std::string lines[] = {
        "The point \"" + lost + "\" of \"" + label + "\" is gone.",
        std::string("Keep Coordinates keeps its coordinates ") + at + " only: the feature no longer follows a point.",
        "Back returns to the dialog to specify another point."};
    const char* text[] = {lines[0].c_str(), lines[1].c_str(), lines[2].c_str()};
    const char* buttons[] = {"Keep Coordinates", "Back"};
    if (mtQuestionDialog(dialog->ask_title().c_str(), text, 3, buttons, 2, 1) != 0) return false;
  }
  return true;
}

int applyKeepingLostPoints(Corvane::UICOMP_feature* dialog) {
  if (!keepLostPoints(dialog)) return kStayOpen;
  return dialog->Corvane::UICOMP_feature::on_apply();
}

void showFeatureDialogMessage(int code) {
  Corvane::UIFW* framework = UIFW_ask_uifw();
  char text[133];
  (void)ERROR_decode(code, text);  // an unknown code shows an empty text, as the host leaves it
  framework->display_message(text, 0);
}

int runFeatureDialogEdit(int (*launch)(int mode, tag_t feature), tag_t object, int status[3]) {
  tag_t klink = NULL_TAG;
  tag_t feature = NULL_TAG;
  if (int rc = KLINK_ask_klink_of_object(object, &klink)) ERROR_raise(rc);
  if (int rc = KLINK_ask_feature_of_klink(klink, &feature)) ERROR_raise(rc);
  status[0] = 7;
  status[2] = -2;
  const int result = launch(1, feature);
  status[2] = result;
  return result;
}

}  // namespace tessun
