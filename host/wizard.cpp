// Host wizard framework.
#include "host/internal/wizard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"

namespace {

// The host's own classes, registered with the object manager at load so that
// plug-in classes can name them as parents.
int hostClassIds[9];
// Runs once, when this static object is initialized at load, and registers the nine host classes
// in table order. The table lists each class after its parent, starting from the root class, whose
// parent name is empty. Entry i's identifier lands in hostClassIds[i], so both arrays must keep
// nine entries in the same order.
struct HostClasses {
  HostClasses() {
    static const char* const names[][2] = {
        {"Corvane::OM::Object", ""},
        {"Corvane::OM::MethodicObject", "Corvane::OM::Object"},
        {"Corvane::OM::StorableObject", "Corvane::OM::MethodicObject"},
        {"Corvane::OM::TaggedObject", "Corvane::OM::StorableObject"},
        {"Corvane::WIZARD_object", "Corvane::OM::TaggedObject"},
        {"Corvane::WIZARD_app", "Corvane::WIZARD_object"},
        {"Corvane::WIZARD_step_group", "Corvane::WIZARD_object"},
        {"Corvane::WIZARD_step", "Corvane::WIZARD_object"},
        {"Corvane::FEATURE_RECORD", "Corvane::OM::TaggedObject"},
    };
    for (int i = 0; i < 9; ++i) host::registerHostClass(names[i][0], names[i][1], &hostClassIds[i]);
  }
} hostClasses;

// A step counts as available only when it belongs to a group and both the group and the step say
// they are available. The group is asked first, so an unavailable group hides every one of its
// steps, even those that report themselves available.
bool stepAvailable(Corvane::WIZARD_step* step) {
  return step && step->askGroup() && step->askGroup()->isAvailable() && step->isAvailable();
}

}  // namespace

// Zeroes the whole record: pointers start null and counts start at zero. A group's addChildNode
// then needs to fill only the fields it uses.
void WIZNAV_init_wiznav_child_data(WIZ_wiznav_child_node_data_s* data) {
  std::memset(static_cast<void*>(data), 0, sizeof *data);
}

namespace Corvane {

// The navigator's host copies are freed first. The groups are then moved into a local vector, so
// groups_ is already empty while each group is deleted, and any call back into the application
// during deletion finds no groups.
WIZARD_app::~WIZARD_app() {
  cleanupNavigator();
  std::vector<WIZARD_step_group*> groups;
  groups.swap(groups_);
  for (WIZARD_step_group* g : groups) OM_delete_object(g);
}

// Null arguments become empty strings, so the matching ask methods never return null.
void WIZARD_app::init_object(const char* title, const char* label, const char* smallBitmap,
                             const char* bannerBitmap) {
  title_ = title ? title : "";
  label_ = label ? label : "";
  smallBitmap_ = smallBitmap ? smallBitmap : "";
  bannerBitmap_ = bannerBitmap ? bannerBitmap : "";
}

// Each pass refreshes the dialog definition and builds the navigator, runs the current step's
// dialog, and tears the navigator down before acting on the result. Next applies the step and then
// moves on. Back moves without applying. Any other result shows the same step again, and so does
// Next or Back when no available step lies that way. Without any available step, current_ stays
// null and the loop ends at once with MT_CANCEL.
int WIZARD_app::doWizard() {
  initialize();
  for (;;) {
    WIZARD_step* step = getCurrentStep();
    if (!step) return MT_CANCEL;
    updateDialogDefinition();
    // The definition points at the member navigator_ only while the step's dialog runs;
    // cleanupNavigator clears this pointer again.
    definition_.navigator = setupNavigator();
    int rc = step->uiMain();
    cleanupNavigator();
    switch (rc) {
      case MT_NEXT: step->apply(); onNext(); break;
      case MT_BACK: onBack(); break;
      case MT_CANCEL: onQuit(false); return MT_CANCEL;
      case MT_FINISH: onFinish(); return MT_FINISH;
      default: break;
    }
  }
}

void WIZARD_app::initialize() {
  // A step made current beforehand, for example through setCurrentStepAt, is kept. Otherwise the
  // first available step in total order is chosen, and current_ stays null when no step is
  // available.
  if (current_) return;
  for (int i = 0; i < askTotalNumSteps(); ++i) {
    if (stepAvailable(getStepAtTotalIndex(i))) {
      current_ = getStepAtTotalIndex(i);
      return;
    }
  }
}

// Only the focus and the banner are reset on each pass. The finish flag, the edit form and the
// window size keep whatever a step left in them.
void WIZARD_app::updateDialogDefinition() {
  definition_.initialFocus = 0;
  definition_.bannerIcon = nullptr;
}

// The root's name and bitmap point into the application's own label_ and smallBitmap_ strings.
// They stay valid only while those strings are unchanged.
void WIZARD_app::createRootNode(WIZ_wiznav_root_node_s* root) {
  root->name = askRootNodeName();
  root->bitmap = askRootNodeBmp();
}

WIZ_navigator_s* WIZARD_app::setupNavigator() {
  // Cleaning first lets the navigator be rebuilt on every pass without stacking up nodes. Nodes
  // are appended one per group, in the order of groups_, so node index equals group index.
  // unavailableGroup relies on this.
  cleanupNavigator();
  createRootNode(&navigator_.root);
  for (WIZARD_step_group* g : groups_) {
    // The node is the navigator's from the start: what a group handed over
    // before raising goes with the navigator's clean-up.
    navigator_.groups.emplace_back();
    // The reference is used only within this iteration, so a later emplace_back that reallocates
    // the vector does not affect it.
    WIZ_navigator_s::Node& node = navigator_.groups.back();
    node.label = g->askLabel();
    node.available = g->isAvailable();
    node.icon = g->askIcon();
    for (unsigned int i = 0; i < g->askNumChildNodes(); ++i)
      if (WIZ_wiznav_child_node_data_s* child = g->addChildNode(i)) node.children.push_back(child);
    node.numActions = g->askNumMb3Actions();
    // The group's actions are asked for only when it reports a positive count.
    node.actions = node.numActions > 0 ? g->askMb3Actions() : nullptr;
  }
  return &navigator_;
}

void WIZARD_app::cleanupNavigator() {
  // For each child, each leaf action's client data is freed, then the leaf action array, then the
  // name, the icon and the child record itself. For a group's actions, only each action's client
  // data and the array are freed.
  for (auto& node : navigator_.groups) {
    for (WIZ_wiznav_child_node_data_s* child : node.children) {
      // A child node's name, icon and actions are host copies the navigator owns.
      if (child->leafMb3Actions) {
        for (int i = 0; i < child->numLeafMb3Actions; ++i) SM_free(child->leafMb3Actions[i].client);
        SM_free(child->leafMb3Actions);
      }
      SM_free(child->name);
      SM_free(const_cast<char*>(child->icon));
      SM_free(child);
    }
    if (node.actions) {
      for (int i = 0; i < node.numActions; ++i) SM_free(node.actions[i].client);
      SM_free(node.actions);
    }
  }
  navigator_.groups.clear();
  // The root's actions and their client data belong to the navigator too.
  if (navigator_.root.actions) {
    // Unlike a group's actions, each root action's label is freed as well as its client data.
    for (int i = 0; i < navigator_.root.numActions; ++i) {
      SM_free(navigator_.root.actions[i].client);
      SM_free(const_cast<char*>(navigator_.root.actions[i].label));
    }
    SM_free(navigator_.root.actions);
  }
  // Resetting the root also zeroes numActions and nulls actions. A second call therefore finds
  // nothing left to free.
  navigator_.root = WIZ_wiznav_root_node_s();
  if (definition_.navigator == &navigator_) definition_.navigator = nullptr;
}

void WIZARD_app::onNext() {
  // When there is no current step, askTotalIndexOf gives -1 and the search starts at total index
  // 0. Example: with four steps in total, the current step at index 1 and step 2 unavailable, step
  // 3 becomes current.
  int at = askTotalIndexOf(current_);
  for (int i = at + 1; i < askTotalNumSteps(); ++i) {
    if (stepAvailable(getStepAtTotalIndex(i))) {
      current_ = getStepAtTotalIndex(i);
      return;
    }
  }
}

void WIZARD_app::onBack() {
  // From index -1 the loop does not run, so current_ is left as it is.
  int at = askTotalIndexOf(current_);
  for (int i = at - 1; i >= 0; --i) {
    if (stepAvailable(getStepAtTotalIndex(i))) {
      current_ = getStepAtTotalIndex(i);
      return;
    }
  }
}

void WIZARD_app::onQuit(bool) {}
void WIZARD_app::onFinish() {}

// Neither availability nor the group's own remembered step (currentStep_) is touched here; only
// current_ changes.
void WIZARD_app::setCurrentStepAt(int group, int step) {
  WIZARD_step_group* g = getGroupAtIndex(group);
  if (g && g->getStepAtIndex(step)) current_ = g->getStepAtIndex(step);
}

WIZARD_step_group* WIZARD_app::getCurrentGroup() const { return current_ ? current_->askGroup() : nullptr; }

int WIZARD_app::getCurrentGroupInt() const {
  WIZARD_step_group* g = getCurrentGroup();
  return g ? g->askIndex() : -1;
}

// With no current step the index is -1, so group 0 is tried. A group without steps stops the move
// instead of being skipped, and availability is not checked.
void WIZARD_app::incrementGroup() {
  WIZARD_step_group* g = getGroupAtIndex(getCurrentGroupInt() + 1);
  if (!g || !g->getStepAtIndex(0)) return;
  current_ = g->getStepAtIndex(0);
  g->setCurrentStepInt(0);
}

void WIZARD_app::decrementGroup() {
  int at = getCurrentGroupInt();
  // At the first group (index 0), or with no current step (index -1), there is no previous group
  // and nothing changes.
  WIZARD_step_group* g = at > 0 ? getGroupAtIndex(at - 1) : nullptr;
  if (!g || !g->getStepAtIndex(0)) return;
  current_ = g->getStepAtIndex(0);
  g->setCurrentStepInt(0);
}

void WIZARD_app::addGroup(WIZARD_step_group* group) { groups_.push_back(group); }

WIZARD_step_group* WIZARD_app::getGroupAtIndex(int index) const {
  if (index < 0 || index >= askNumGroups()) return nullptr;
  return groups_[index];
}

// The total is summed afresh on every call.
int WIZARD_app::askTotalNumSteps() const {
  int n = 0;
  for (WIZARD_step_group* g : groups_) n += g->askNumSteps();
  return n;
}

// Walks the groups, subtracting each group's size until the index falls inside one. Example: with
// groups of 2 and 3 steps, index 3 passes the first group, becomes 1 and yields the second group's
// step 1. A negative index yields null in the first group, and an index past the end falls through
// to null.
WIZARD_step* WIZARD_app::getStepAtTotalIndex(int index) const {
  for (WIZARD_step_group* g : groups_) {
    if (index < g->askNumSteps()) return index >= 0 ? g->getStepAtIndex(index) : nullptr;
    index -= g->askNumSteps();
  }
  return nullptr;
}

// Each probe walks the groups again. The result is -1 for a null step or a step the application
// does not hold.
int WIZARD_app::askTotalIndexOf(const WIZARD_step* step) const {
  for (int i = 0; i < askTotalNumSteps(); ++i)
    if (getStepAtTotalIndex(i) == step) return i;
  return -1;
}

// Steps are deleted the same way groups are: moved out first, so steps_ is empty during their
// deletion.
WIZARD_step_group::~WIZARD_step_group() {
  std::vector<WIZARD_step*> steps;
  steps.swap(steps_);
  for (WIZARD_step* s : steps) OM_delete_object(s);
}

void WIZARD_step_group::init_object(WIZARD_app* app, const char* label, const char* smallBitmap,
                                    const char* bannerBitmap, bool flag) {
  app_ = app;
  label_ = label ? label : "";
  smallBitmap_ = smallBitmap ? smallBitmap : "";
  bannerBitmap_ = bannerBitmap ? bannerBitmap : "";
  flag_ = flag;
}

void WIZARD_step_group::addStep(WIZARD_step* step) {
  // Sets the step's back-pointer, which the friend declaration allows. The step's app_ comes only
  // from the step's own init_object.
  steps_.push_back(step);
  step->group_ = this;
}

WIZARD_step* WIZARD_step_group::getStepAtIndex(int index) const {
  if (index < 0 || index >= askNumSteps()) return nullptr;
  return steps_[index];
}

WIZARD_step* WIZARD_step_group::getCurrentStep() const {
  // While this group is the current group the application's step wins. Otherwise currentStep_ is
  // used; it starts at 0, which gives null for a group without steps.
  if (app_ && app_->getCurrentGroup() == this) return app_->getCurrentStep();
  return getStepAtIndex(currentStep_);
}

int WIZARD_step_group::getCurrentStepInt() const {
  WIZARD_step* step = getCurrentStep();
  return step ? step->askIndex() : -1;
}

void WIZARD_step_group::setCurrentStepInt(int index) {
  // An out-of-range index changes nothing. For example, incrementStep on the last step asks for an
  // index past the end and leaves the step where it is.
  WIZARD_step* step = getStepAtIndex(index);
  if (!step) return;
  currentStep_ = index;
  if (app_ && app_->getCurrentGroup() == this) app_->setCurrentStep(step);
}

int WIZARD_step_group::askIndex() const {
  if (!app_) return -1;
  for (int i = 0; i < app_->askNumGroups(); ++i)
    if (app_->getGroupAtIndex(i) == this) return i;
  return -1;
}

void WIZARD_step::init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1,
                              int setting2, bool flag, int setting3, const char** intro, int introCount) {
  app_ = app;
  label_ = label ? label : "";
  bitmap_ = bitmap ? bitmap : "";
  settings_[0] = setting1;
  settings_[1] = setting2;
  settings_[2] = setting3;
  flag_ = flag;
  intro_.clear();
  // A null array or a null entry gives an empty line; an introCount of zero or less gives no
  // lines.
  for (int i = 0; i < introCount; ++i) intro_.push_back(intro && intro[i] ? intro[i] : "");
  // The pointer list is built only after intro_ is complete. Taking c_str while still pushing
  // could leave earlier pointers dangling when the vector reallocates.
  introPtrs_.clear();
  for (const std::string& s : intro_) introPtrs_.push_back(s.c_str());
}

int WIZARD_step::uiMain() {
  // Makes one label item per intro line, with item i matching line i; this fits
  // WIZ_get_item_offset returning 0. A step without intro lines runs the dialog with a count of
  // zero.
  std::vector<MT_item_s> items(intro_.size());
  for (std::size_t i = 0; i < intro_.size(); ++i) {
    addMtLabel(items.data(), static_cast<int>(i), intro_[i].c_str());
    items[i].intro = true;
  }
  return WIZ_dialog(this, items.data(), static_cast<int>(items.size()));
}

void WIZARD_step::askIntro(const char*** lines, int* count) {
  // Null out-parameters are skipped. The pointers stay valid until the next init_object.
  if (lines) *lines = introPtrs_.empty() ? nullptr : introPtrs_.data();
  if (count) *count = static_cast<int>(introPtrs_.size());
}

int WIZARD_step::askIndex() const {
  if (!group_) return -1;
  for (int i = 0; i < group_->askNumSteps(); ++i)
    if (group_->getStepAtIndex(i) == this) return i;
  return -1;
}

WIZARD_dialog_definition_s* WIZARD_step::askDialogDefinition() const {
  return app_ ? app_->askDialogDefinition() : nullptr;
}

// Any index outside 0 to 2 reads as 0.
int WIZARD_step::askSetting(int which) const { return which >= 0 && which < 3 ? settings_[which] : 0; }

}  // namespace Corvane

namespace {

// Whether the framework offers Finish on the step's dialog: its wizard's
// finish flag is set, the dialog has the edit form (whose buttons end the
// edit from any step), or it is the wizard's last step.
bool finishOffered(const Corvane::WIZARD_step* step) {
  Corvane::WIZARD_app* app = step ? step->askApp() : nullptr;
  // Without a step or an application, Finish is offered.
  if (!app) return true;
  const WIZARD_dialog_definition_s* definition = app->askDialogDefinition();
  if (definition->finish || definition->da2) return true;
  const int steps = app->askTotalNumSteps();
  // The position counts unavailable steps too. Example: with five steps, only total index 4 is
  // offered Finish by position, even when that step is unavailable.
  return steps > 0 && app->getStepAtTotalIndex(steps - 1) == step;
}

}  // namespace

int WIZ_dialog(Corvane::WIZARD_step* step, MT_item_s* items, int count) {
  host::fault("WIZ_dialog", false);
  MT_dialog_s d;
  d.title = step ? step->askLabel() : "";
  d.items = items;
  d.count = count;
  d.step = step;
  d.finishOffered = finishOffered(step);
  // The step's pending handlers move into this dialog, so each registration serves the next run
  // only.
  if (step) {
    d.postConstructors.swap(step->pendingPost);
    d.destructors.swap(step->pendingDestroy);
  }
  return mtRunDialog(&d);
}

void WIZ_add_post_constructor(Corvane::WIZARD_step* step, MT_post_constructor_f handler, void* client) {
  // With a null step the registration is dropped.
  if (step) step->pendingPost.push_back({handler, client});
}

void WIZ_add_destructor(Corvane::WIZARD_step* step, MT_destructor_f handler, void* client) {
  if (step) step->pendingDestroy.push_back({handler, client});
}

int WIZ_get_item_offset(Corvane::WIZARD_step*) { return 0; }

void WIZ_set_to_da2_dialog(WIZARD_dialog_definition_s* definition) {
  if (definition) definition->da2 = true;
}

void WIZ_change_window_size(WIZARD_dialog_definition_s* definition, int width, int height) {
  if (!definition) return;
  definition->width = width;
  definition->height = height;
}

void WIZ_step_enable_finish_button(WIZARD_dialog_definition_s* definition) {
  if (definition) definition->finish = true;
}
void WIZ_step_disable_finish_button(WIZARD_dialog_definition_s* definition) {
  if (definition) definition->finish = false;
}
void WIZ_step_enable_finish_button(MT_dialog_p dialog) {
  if (!dialog) return;
  // Both the wizard's flag, which lasts into later steps, and this running dialog's offer change
  // at once.
  if (dialog->step) WIZ_step_enable_finish_button(dialog->step->askDialogDefinition());
  dialog->finishOffered = true;
}
void WIZ_step_disable_finish_button(MT_dialog_p dialog) {
  if (!dialog) return;
  if (dialog->step) WIZ_step_disable_finish_button(dialog->step->askDialogDefinition());
  // A step that withdraws Finish from its running dialog withdraws it also
  // where the edit form or the last step would offer it.
  dialog->finishOffered = false;
}
void WIZ_change_next_sensitivity(MT_dialog_p dialog, bool sensitive) {
  if (dialog) dialog->nextEnabled = sensitive;
}
void WIZ_change_back_sensitivity(MT_dialog_p dialog, bool sensitive) {
  if (dialog) dialog->backEnabled = sensitive;
}
void WIZ_change_finish_sensitivity(MT_dialog_p dialog, bool sensitive) {
  if (dialog) dialog->finishEnabled = sensitive;
}

namespace host {

namespace {

// The navigator shown with a step dialog, null when there is none.
WIZ_navigator_s* shownNavigator(MT_dialog_p dialog) {
  // Null when the dialog has no step or the step has no application. Outside the time a step's
  // dialog runs, the definition holds no navigator either.
  Corvane::WIZARD_app* app = dialog->step ? dialog->step->askApp() : nullptr;
  return app ? app->askDialogDefinition()->navigator : nullptr;
}

std::string choiceText(const nlohmann::json& choice, const char* key) {
  // Gives an empty string for a choice that is not an object or lacks the key. A value that is not
  // a string makes nlohmann's get throw.
  return choice.is_object() && choice.contains(key) ? choice[key].get<std::string>() : std::string();
}

// The group whose node a navigator choice names when that group is not
// available as the user chooses; null when the choice names no group's node
// (the root's actions) or the group is available. The navigator enters
// only an available group: an unavailable group's node, and every child
// node under it, is out of reach. The nodes stand in the order of the
// application's groups.
Corvane::WIZARD_step_group* unavailableGroup(MT_dialog_p dialog, const nlohmann::json& choice) {
  WIZ_navigator_s* navigator = shownNavigator(dialog);
  const std::string node = choiceText(choice, "node");
  if (!navigator || node.empty()) return nullptr;
  // The first node with a matching label is used. Availability is asked of the group now, not
  // taken from the node's available field recorded when the navigator was built.
  for (std::size_t at = 0; at < navigator->groups.size(); ++at) {
    if (navigator->groups[at].label != node) continue;
    Corvane::WIZARD_step_group* group = dialog->step->askApp()->getGroupAtIndex(static_cast<int>(at));
    return group && !group->isAvailable() ? group : nullptr;
  }
  return nullptr;
}

}  // namespace

bool navigatorChoiceAvailable(MT_dialog_p dialog, const nlohmann::json& choice) {
  return unavailableGroup(dialog, choice) == nullptr;
}

void chooseNavigatorAction(MT_dialog_p dialog, const nlohmann::json& choice) {
  auto fail = [&](const std::string& what) {
    throw ScriptError("dialog \"" + dialog->title + "\": " + what);
  };
  // fail always throws, so nothing after a failed check runs.
  WIZ_navigator_s* navigator = shownNavigator(dialog);
  if (!navigator) fail("no navigator is shown");
  const std::string node = choiceText(choice, "node");
  const std::string child = choiceText(choice, "child");
  // A plain string choice is a root action's label, since node and child then stay empty.
  std::string label = choice.is_string() ? choice.get<std::string>() : choiceText(choice, "action");
  // An unavailable group raises UnplayableAnswer instead of the ScriptError that fail raises.
  if (Corvane::WIZARD_step_group* group = unavailableGroup(dialog, choice))
    throw UnplayableAnswer("dialog \"" + dialog->title + "\": the navigator cannot enter group \"" +
                           group->askLabel() + "\", which is not available");
  const WIZ_wiznav_3mb_action_s* actions = nullptr;
  int count = 0;
  if (node.empty()) {
    actions = navigator->root.actions;
    count = navigator->root.numActions;
  } else {
    for (const WIZ_navigator_s::Node& n : navigator->groups) {
      if (n.label != node) continue;
      // With a child named, only the child's leaf actions count. A child name matching no child
      // leaves actions null and ends in the missing-action error, and when names repeat the last
      // matching child wins.
      if (child.empty()) {
        actions = n.actions;
        count = n.numActions;
      }
      for (const WIZ_wiznav_child_node_data_s* c : n.children)
        if (!child.empty() && c->name && child == c->name) {
          actions = c->leafMb3Actions;
          count = c->numLeafMb3Actions;
        }
      break;
    }
  }
  std::string where =
      node.empty() ? "the root node" : "node \"" + node + (child.empty() ? "" : "/" + child) + "\"";
  // The first action with a matching label decides: a disabled one fails, and an enabled one runs
  // its callback, if it has one, once.
  for (int i = 0; actions && i < count; ++i) {
    if (!actions[i].label || label != actions[i].label) continue;
    if (!(actions[i].flags & WIZ_3MB_ENABLED))
      fail("navigator action \"" + label + "\" of " + where + " is not available");
    if (actions[i].callback) actions[i].callback(actions[i].client);
    return;
  }
  fail("navigator has no action \"" + label + "\" on " + where);
}

}  // namespace host
