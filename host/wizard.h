// Host wizard framework: the application, step-group and step classes a
// wizard derives from, the dialog definition, the navigator records and the
// step dialog services. Applications own their groups, groups their steps.
#pragma once

#include <string>
#include <vector>

#include "host/om.h"
#include "host/ui.h"

namespace Corvane {

class WIZARD_app;
class WIZARD_step_group;
class WIZARD_step;

// A record of a feature being edited.
class FEATURE_RECORD : public OM::TaggedObject {
 public:
  FEATURE_RECORD(int memoryType, void* data) : OM::TaggedObject(memoryType, data) {}
};

}  // namespace Corvane

// A right-button action of the navigator: its kind (1 a plain action), its
// flags (bit 4: enabled), label, callback with its client data, and two
// trailing byte flags.
typedef void (*WIZ_3mb_cb_f)(void* client);
constexpr unsigned int WIZ_3MB_ENABLED = 0x10;
struct WIZ_wiznav_3mb_action_s {
  int type;
  unsigned int flags;
  const char* label;
  WIZ_3mb_cb_f callback;
  void* client;
  char byteFlag1;
  char byteFlag2;
};

// A navigator child node, as a group's addChildNode fills it. The navigator
// frees its name, icon and leaf actions (with their client data) with it.
struct WIZ_wiznav_child_node_data_s {
  char* name;
  const char* icon;
  unsigned int childIndex;
  int field1;
  int field2;
  bool flag;
  int numLeafMb3Actions;
  WIZ_wiznav_3mb_action_s* leafMb3Actions;
};
void WIZNAV_init_wiznav_child_data(WIZ_wiznav_child_node_data_s* data);

// The navigator's root node as an application fills it: name, bitmap, a
// flag field, the action counts and the root's right-button actions.
struct WIZ_wiznav_root_node_s {
  const char* name = nullptr;
  const char* bitmap = nullptr;
  int flags = 0;
  int numActions = 0;
  int numShownActions = 0;
  WIZ_wiznav_3mb_action_s* actions = nullptr;
};

// The navigator the framework shows beside the step dialog.
struct WIZ_navigator_s {
  WIZ_wiznav_root_node_s root;
  struct Node {
    std::string label;
    std::string icon;
    bool available = true;
    std::vector<WIZ_wiznav_child_node_data_s*> children;
    // The group's right-button actions; the navigator owns the array and
    // each action's client data.
    WIZ_wiznav_3mb_action_s* actions = nullptr;
    int numActions = 0;
  };
  std::vector<Node> groups;
};

struct WIZARD_dialog_definition_s {
  int initialFocus = 0;
  WIZ_navigator_s* navigator = nullptr;
  const char* bannerIcon = nullptr;
  bool da2 = false;  // the edit-mode form of the step dialogs, which offers Finish on every step
  int width = 0;
  int height = 0;
  // The finish flag: while it is set the step dialogs the framework runs
  // offer the wizard's Finish button. It stays as a step leaves it until a
  // step clears it. Without it (and outside the edit form) the framework
  // offers Finish on the wizard's last step only.
  bool finish = false;
};

namespace Corvane {

class WIZARD_object : public OM::TaggedObject {
 public:
  WIZARD_object(int memoryType, void* data) : OM::TaggedObject(memoryType, data) {}
};

class WIZARD_app : public WIZARD_object {
 public:
  WIZARD_app(int memoryType, void* data) : WIZARD_object(memoryType, data) {}
  ~WIZARD_app() override;
  void init_object(const char* title, const char* label, const char* smallBitmap, const char* bannerBitmap);

  // The framework's own loop: show the current step, act on its result.
  virtual int doWizard();
  // Makes the first available step current when none is.
  virtual void initialize();
  virtual void updateDialogDefinition();
  virtual WIZ_navigator_s* setupNavigator();
  virtual void cleanupNavigator();
  // Next and Back move to the next or previous step whose group and step
  // are available; Quit and Finish do nothing in the framework.
  virtual void onNext();
  virtual void onBack();
  virtual void onQuit(bool save);
  virtual void onFinish();
  // Fills the navigator's root node; the framework's root has no actions.
  virtual void createRootNode(WIZ_wiznav_root_node_s* root);
  const char* askRootNodeName() const { return label_.c_str(); }
  const char* askRootNodeBmp() const { return smallBitmap_.c_str(); }

  WIZARD_dialog_definition_s* askDialogDefinition() { return &definition_; }
  WIZARD_step* getCurrentStep() const { return current_; }
  void setCurrentStep(WIZARD_step* step) { current_ = step; }
  void setCurrentStepAt(int group, int step);
  // The group of the current step (null when there is none) and its index
  // (-1).
  WIZARD_step_group* getCurrentGroup() const;
  int getCurrentGroupInt() const;
  // model: makes the next (previous) group current, at its first step; at
  // the last (first) group nothing changes.
  void incrementGroup();
  void decrementGroup();
  void addGroup(WIZARD_step_group* group);
  int askNumGroups() const { return static_cast<int>(groups_.size()); }
  WIZARD_step_group* getGroupAtIndex(int index) const;
  int askTotalNumSteps() const;
  WIZARD_step* getStepAtTotalIndex(int index) const;
  int askTotalIndexOf(const WIZARD_step* step) const;
  const char* askTitle() const { return title_.c_str(); }
  // model: the wizard window's title.
  void setTitle(const char* title) { title_ = title ? title : ""; }
  const char* askLabel() const { return label_.c_str(); }
  const char* askSmallBitmap() const { return smallBitmap_.c_str(); }
  const char* askBannerBitmap() const { return bannerBitmap_.c_str(); }

 private:
  std::string title_, label_, smallBitmap_, bannerBitmap_;
  std::vector<WIZARD_step_group*> groups_;
  WIZARD_step* current_ = nullptr;
  WIZARD_dialog_definition_s definition_;
  WIZ_navigator_s navigator_;
};

class WIZARD_step_group : public WIZARD_object {
 public:
  WIZARD_step_group(int memoryType, void* data) : WIZARD_object(memoryType, data) {}
  ~WIZARD_step_group() override;
  void init_object(WIZARD_app* app, const char* label, const char* smallBitmap, const char* bannerBitmap,
                   bool flag);

  virtual bool isAvailable() { return true; }
  virtual void apply() { ready_ = false; }
  virtual const char* askBannerIcon() { return bannerBitmap_.c_str(); }
  virtual unsigned int askNumChildNodes() { return 0; }
  virtual WIZ_wiznav_child_node_data_s* addChildNode(unsigned int) { return nullptr; }
  virtual const char* askChildNodeIcon(unsigned int) { return nullptr; }
  virtual int askNumLeafMb3Actions() { return 0; }
  virtual WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int) { return nullptr; }
  virtual int askNumMb3Actions() { return 0; }
  virtual WIZ_wiznav_3mb_action_s* askMb3Actions() { return nullptr; }

  WIZARD_app* askApp() const { return app_; }
  const char* askLabel() const { return label_.c_str(); }
  // model: renames the group (its navigator node and banner title).
  void setLabel(const char* label) { label_ = label ? label : ""; }
  bool askFlag() const { return flag_; }
  // model: the group's navigator icon (the small bitmap it was made with
  // until a group changes it).
  void setIcon(const char* icon) { smallBitmap_ = icon ? icon : ""; }
  const char* askIcon() const { return smallBitmap_.c_str(); }
  void addStep(WIZARD_step* step);
  int askNumSteps() const { return static_cast<int>(steps_.size()); }
  WIZARD_step* getStepAtIndex(int index) const;
  int askIndex() const;
  int askGroupNumber() const { return askIndex(); }
  // The group's current step: the wizard's current step while the group is
  // the current group, otherwise the step the group last stood on (its
  // first at the start); and its index.
  WIZARD_step* getCurrentStep() const;
  int getCurrentStepInt() const;
  // model: makes step `index` the group's current step (and the wizard's,
  // while the group is current); an index of no step changes nothing.
  void setCurrentStepInt(int index);
  void incrementStep() { setCurrentStepInt(getCurrentStepInt() + 1); }
  void decrementStep() { setCurrentStepInt(getCurrentStepInt() - 1); }
  void setReadyForApply(bool ready) { ready_ = ready; }
  bool askReadyForApply() const { return ready_; }
  // model: whether the group's last step has been applied.
  void setDone(bool done) { done_ = done; }
  bool askDone() const { return done_; }

 private:
  WIZARD_app* app_ = nullptr;
  std::string label_, smallBitmap_, bannerBitmap_;
  bool flag_ = false;
  bool ready_ = false;
  bool done_ = false;
  int currentStep_ = 0;
  std::vector<WIZARD_step*> steps_;
};

class WIZARD_step : public WIZARD_object {
 public:
  WIZARD_step(int memoryType, void* data) : WIZARD_object(memoryType, data) {}
  void init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1, int setting2,
                   bool flag, int setting3, const char** intro, int introCount);

  // The framework's step dialog: the introduction lines only.
  virtual int uiMain();
  virtual void apply() {}
  virtual bool isAvailable() { return true; }
  virtual void preNavSetup() {}
  virtual int askInitialFocus() { return 0; }

  WIZARD_step_group* askGroup() const { return group_; }
  WIZARD_app* askApp() const { return app_; }
  const char* askLabel() const { return label_.c_str(); }
  const char* askBitmap() const { return bitmap_.c_str(); }
  void askIntro(const char*** lines, int* count);
  int askIndex() const;
  WIZARD_dialog_definition_s* askDialogDefinition() const;
  // The framework's own record of the step's settings, as passed in.
  int askSetting(int which) const;
  bool askFlag() const { return flag_; }

  // The dialog handlers registered for the next WIZ_dialog run.
  std::vector<std::pair<MT_post_constructor_f, void*>> pendingPost;
  std::vector<std::pair<MT_destructor_f, void*>> pendingDestroy;

 private:
  friend class WIZARD_step_group;
  WIZARD_app* app_ = nullptr;
  WIZARD_step_group* group_ = nullptr;
  std::string label_, bitmap_;
  int settings_[3] = {0, 0, 0};
  bool flag_ = false;
  std::vector<std::string> intro_;
  std::vector<const char*> introPtrs_;
};

}  // namespace Corvane

// user: runs a step's dialog over its items with the handlers registered
// since the last run; the dialog's title is the step's label.
int WIZ_dialog(Corvane::WIZARD_step* step, MT_item_s* items, int count);
void WIZ_add_post_constructor(Corvane::WIZARD_step* step, MT_post_constructor_f handler, void* client);
void WIZ_add_destructor(Corvane::WIZARD_step* step, MT_destructor_f handler, void* client);
// Items of a step dialog are numbered from the step's first item.
int WIZ_get_item_offset(Corvane::WIZARD_step* step);
void WIZ_set_to_da2_dialog(WIZARD_dialog_definition_s* definition);
void WIZ_change_window_size(WIZARD_dialog_definition_s* definition, int width, int height);
// model: sets or clears the dialog definition's finish flag, before the
// step's dialog runs.
void WIZ_step_enable_finish_button(WIZARD_dialog_definition_s* definition);
void WIZ_step_disable_finish_button(WIZARD_dialog_definition_s* definition);
// model: the same from a running step dialog's callbacks: the flag of the
// dialog's wizard, and the dialog offers Finish at once, or no longer
// (also where the edit form or the last step would offer it).
void WIZ_step_enable_finish_button(MT_dialog_p dialog);
void WIZ_step_disable_finish_button(MT_dialog_p dialog);
// user: whether the step dialog's Next, Back and Finish buttons can be
// pressed. Finish can only where the dialog offers it (the finish flag, the
// edit form or the wizard's last step); its sensitivity does not offer it.
void WIZ_change_next_sensitivity(MT_dialog_p dialog, bool sensitive);
void WIZ_change_back_sensitivity(MT_dialog_p dialog, bool sensitive);
void WIZ_change_finish_sensitivity(MT_dialog_p dialog, bool sensitive);
