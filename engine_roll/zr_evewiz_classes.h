// The engine roll envelope wizard's persistent classes: the application,
// the group and step bases with their seven groups and fourteen steps, the
// values each keeps with their accessors, and the factories. Every class
// registers under the ZR_EVEWIZ schema, whose attributes take the first
// numbers and whose classes follow them.
#pragma once

#include <string>

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_registration.h"
#include "host/filenew.h"
#include "host/text.h"
#include "host/wizard.h"

namespace Corvane {

// Group positions of the tree, and the step positions within each.
enum ZR_EVEWIZ_group_index {
  ZR_EVEWIZ_WELCOME_GROUP = 0,
  ZR_EVEWIZ_STUDY_GROUP = 1,
  ZR_EVEWIZ_MOTION_GROUP = 2,
  ZR_EVEWIZ_ENVELOPE_GROUP = 3,
  ZR_EVEWIZ_ANALYSIS_GROUP = 4,
  ZR_EVEWIZ_CLEARANCE_GROUP = 5,
  ZR_EVEWIZ_REPORT_GROUP = 6,
  ZR_EVEWIZ_GROUP_COUNT = 7,
};

// The portions of the wizard a run goes through (the welcome group's
// definition).
enum ZR_EVEWIZ_portions {
  ZR_EVEWIZ_PORTIONS_NONE = 0,
  ZR_EVEWIZ_PORTIONS_ENVELOPE = 1,
  ZR_EVEWIZ_PORTIONS_CLEARANCE = 2,
  ZR_EVEWIZ_PORTIONS_BOTH = 3,
};

// The buffer the application's name accessors fill: its texts are cut to
// fit. The wizard itself reads the rule name whole (ZR_EVEWIZ_app::ruleName).
constexpr int kZrEvewizNameSize = 133;

// Whether the last finish succeeded; the wizard loop ends on a finish only
// then.
extern bool ZR_EVEWIZ_finish_ok;

class ZR_EVEWIZ_step_group;
class ZR_EVEWIZ_design_step;

// ---- application -------------------------------------------------------------

// The dialog now shown, the edited instance's name, the envelope rule's
// name, edit mode, whether the envelope rule must be (re)written and
// whether one was written in this run.
#define ZR_EVEWIZ_APP_FIELDS(F, G)                                                      \
  F(POINTER, DialogData, 0x0, 0, askCurrentDialogData, setCurrentDialogData)            \
  F(STRING, name, 0x2, kZrEvewizNameSize, askEditName, setEditName)                     \
  F(STRING, rule_name, 0x3, kZrEvewizNameSize, askRuleName, setRuleName)                \
  F(BOOL, edit, 0x1, 0, isEdit, setEdit)                                                \
  F(BOOL, is_update, 0x4, 0, isUpdate, setUpdate)                                       \
  F(BOOL_R, EnvelopeDone, 0x5, 0, askEnvelopeDone, setEnvelopeDone)

class ZR_EVEWIZ_app : public WIZARD_app {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_app)
  ZR_FIELDS(ZR_EVEWIZ_APP_FIELDS)

 public:
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  void onQuit(bool save) override;
  void onFinish() override;
  // The step Next leads to from `step` under the portions chosen and what
  // the clearance steps hold, whatever the offset step's status (Next stays
  // on it until it holds); null where the road ends. The wizard loop's
  // Finish checks only the steps on this road.
  WIZARD_step* stepAfter(WIZARD_step* step) const;
  // Fills a new application for the mode (1 edit, any other create) from
  // the edited instance.
  void ZR_EVEWIZ_init_wizard(int mode, tag_t instance);
  // Reads the parameters of the edited instance at `path` ("root:NAME:")
  // back into the groups and steps and marks the steps its run went
  // through as done.
  void restoreFromInstance(const std::string& path);
  // The envelope rule's name whole, however long ("" while unset): an
  // instance is written, read and deleted under the name it has.
  std::string ruleName() const;
  // The group and step of the wizard's current position.
  int currentGroupIndex() const;
  int currentStepIndex() const;
  ZR_EVEWIZ_step_group* groupAt(int group) const;
  ZR_EVEWIZ_design_step* stepAt(int group, int step) const;
  void init_object(const char* title, const char* label, const char* smallBitmap, const char* bannerBitmap);
};

struct ZR_EVEWIZ_appFactory {
  static ZR_EVEWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

// ---- bases ---------------------------------------------------------------------

// The groups' base: the navigator's right-button "Edit" actions on the
// group and on its children.
class ZR_EVEWIZ_step_group : public WIZARD_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_step_group)

 public:
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Child `index` of the navigator: the object askChildObjects gives
  // there.
  WIZ_wiznav_child_node_data_s* addChildNode(unsigned int index) override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int child) override;
  // The navigator's children: the objects the group shows (count 0 and
  // no array when none), each a node named and drawn by the two below.
  virtual void askChildObjects(int* count, tag_t** objects);
  unsigned int askNumChildNodes() override;
  // The name of a navigator child, a new text the navigator keeps; none
  // here.
  virtual char* askChildNodeName(unsigned int child);

 protected:
  // The "Edit" action that reopens the wizard at this group's first step.
  WIZ_wiznav_3mb_action_s* groupEditAction();
  // The "Edit" action of a child that reopens the wizard at `step`.
  WIZ_wiznav_3mb_action_s* leafEditAction(unsigned int child, int step);
  // This group's position in its application.
  int groupNumber();
};

// The steps' base: whether the step is done.
#define ZR_EVEWIZ_DESIGN_STEP_FIELDS(F, G) F(BOOL_R, status, 0x10, 0, askStatus, setStatus)

class ZR_EVEWIZ_design_step : public WIZARD_step {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_design_step)
  ZR_FIELDS(ZR_EVEWIZ_DESIGN_STEP_FIELDS)

 public:
  void init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1, int setting2,
                   bool flag, int setting3, const char** intro, int introCount);

  virtual void drawIntroArea(MT_item_s* items, int index);
  virtual bool isAppEdit();
};

// ---- groups ----------------------------------------------------------------------

// Comment lines of the envelope and the portions the run goes through.
#define ZR_EVEWIZ_WEL_GROUP_FIELDS(F, G) \
  G(STRING_LIST, Comment, 0x6, 0)        \
  F(INT_R, Definition, 0x7, 0, askDefinition, setDefinition)

class ZR_EVEWIZ_wel_group : public ZR_EVEWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_wel_group)
  ZR_FIELDS(ZR_EVEWIZ_WEL_GROUP_FIELDS)

 public:
  void apply() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // The stored comment lines as host texts; with none stored, `lines`
  // stays as it was.
  virtual void askComment(TEXT_lines_p lines);
  // Stores the lines; with none, the stored ones stay.
  virtual void setComment(TEXT_lines_p lines);
};

// The study part's and the master part's file names, the File New object
// kept from the study file step's Browse, the unit system of a new study
// part, and whether the master part or the engine components changed.
#define ZR_EVEWIZ_CS_GROUP_FIELDS(F, G)                                         \
  G(STRING, Filename, 0x8, 0)                                                   \
  G(STRING, Partname, 0x9, 0)                                                   \
  G(FILE_NEW_UI, fileNewUi, 0xD, 0)                                             \
  F(INT_R, Units, 0xB, 0, askunits, setunits)                                   \
  F(BOOL, MasterChange, 0xA, 0, isMasterChange, setMasterChange)                \
  F(BOOL_R, ComponentsChange, 0xC, 0, askComponentsChange, setComponentsChange)

class ZR_EVEWIZ_cs_group : public ZR_EVEWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_cs_group)
  ZR_FIELDS(ZR_EVEWIZ_CS_GROUP_FIELDS)

 public:
  // Creates or opens the study part (study file step) or adds the master
  // part to it (master part step), then marks the current step done.
  void apply() override;
  // Once the comments step is done.
  bool isAvailable() override;
  // The navigator's children by progress: the study file, the master file
  // and the components, each with its "Edit" action.
  void askChildObjects(int* count, tag_t** objects) override;
  char* askChildNodeName(unsigned int child) override;
  const char* askChildNodeIcon(unsigned int child) override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int child) override;
  // The stored texts, owned by the group ("" while unset).
  virtual const char* askfilename();
  virtual void setfilename(const char* name);
  virtual const char* askpartname();
  virtual void setpartname(const char* name);
  Vestibel::FileNewUiType* GetFileNewUi();
  void SetFileNewUi(Vestibel::FileNewUiType* object);
};

// The roll file's name.
#define ZR_EVEWIZ_MOTION_GROUP_FIELDS(F, G) G(STRING, Rollfilename, 0xE, 0)

class ZR_EVEWIZ_motion_group : public ZR_EVEWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_motion_group)
  ZR_FIELDS(ZR_EVEWIZ_MOTION_GROUP_FIELDS)

 public:
  void apply() override;
  bool isAvailable() override;
  void askChildObjects(int* count, tag_t** objects) override;
  char* askChildNodeName(unsigned int child) override;
  const char* askChildNodeIcon(unsigned int child) override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int child) override;
  // The stored text, owned by the group ("" while unset).
  virtual const char* askrollfilename();
  virtual void setrollfilename(const char* name);
};

class ZR_EVEWIZ_envelope_group : public ZR_EVEWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_envelope_group)

 public:
  // Builds the motion envelope when the offset step is left with Next and
  // something that shapes it changed.
  void apply() override;
  // For the portions with the motion envelope, once the roll file is done.
  bool isAvailable() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

class ZR_EVEWIZ_analysis_group : public ZR_EVEWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_analysis_group)

 public:
  void apply() override;
  bool isAvailable() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

// The components to check clearance against.
#define ZR_EVEWIZ_CLEARANCE_GROUP_FIELDS(F, G) G(TAG_LIST_C, CompsObj, 0xF, 0)

class ZR_EVEWIZ_clearance_group : public ZR_EVEWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_clearance_group)
  ZR_FIELDS(ZR_EVEWIZ_CLEARANCE_GROUP_FIELDS)

 public:
  // Marks the current step done; from the zone step, rebuilds the static
  // and the displaced clearance datasets named after the envelope rule.
  void apply() override;
  // By the portions: never without clearance work; after the face step
  // with the envelope, after the roll file step without it.
  bool isAvailable() override;
  // The navigator's children: the static objects, then the clearance
  // values, as far as their steps are done.
  void askChildObjects(int* count, tag_t** objects) override;
  char* askChildNodeName(unsigned int child) override;
  const char* askChildNodeIcon(unsigned int child) override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int child) override;
  // The count and, with `tags`, a new array (host memory) when positive.
  virtual void askCompsObj(int* count, tag_t** tags);
  // Replaces them; a count of 0 or less keeps them.
  virtual void setCompsObj(int count, const tag_t* tags);
};

class ZR_EVEWIZ_report_group : public ZR_EVEWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_report_group)

 public:
  void apply() override;
  // By the portions: after the roll file step, the face step or the zone
  // step.
  bool isAvailable() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
};

// ---- steps -------------------------------------------------------------------------

// A step with no stored values of its own, with its own dialog or (while
// it has none) the framework's.
#define ZR_EVEWIZ_PLAIN_STEP(Step)              \
  class Step : public ZR_EVEWIZ_design_step {   \
    ZR_PERSISTENT_CLASS(Step)                   \
  };
#define ZR_EVEWIZ_DIALOG_STEP(Step)             \
  class Step : public ZR_EVEWIZ_design_step {   \
    ZR_PERSISTENT_CLASS(Step)                   \
                                                \
   public:                                      \
    int uiMain() override;                      \
  };

ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_welcome_step)
ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_comments_step)
ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_studyfile_step)
ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_partname_step)

// The engine components and the selection filter of their step.
#define ZR_EVEWIZ_COMPONENT_STEP_FIELDS(F, G) \
  G(TAG_LIST_C, EveObjs, 0x12, 0)              \
  F(INT_R, ObjFilter, 0x11, 0, askObjFilter, setObjFilter)

class ZR_EVEWIZ_component_step : public ZR_EVEWIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_component_step)
  ZR_FIELDS(ZR_EVEWIZ_COMPONENT_STEP_FIELDS)

 public:
  // The chosen objects: the count and, with `tags`, a new array (host
  // memory) when positive.
  virtual void askEveObjs(int* count, tag_t** tags);
  // Replaces them; a count of 0 or less keeps them.
  virtual void setEveObjs(int count, const tag_t* tags);
  // Appends to them; a count of 0 or less does nothing.
  virtual void addEveObjs(int count, const tag_t* tags);
  int uiMain() override;
};

ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_orientation_step)
ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_roll_file_step)
ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_model_step)

// The offset of each load case and the envelope body.
#define ZR_EVEWIZ_OFFSET_STEP_FIELDS(F, G) \
  G(REAL_LIST, EVEOffset, 0x14, 0)         \
  F(TAG_R, EveTag, 0x13, 0, askEveTag, setEveTag)

class ZR_EVEWIZ_offset_step : public ZR_EVEWIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_offset_step)
  ZR_FIELDS(ZR_EVEWIZ_OFFSET_STEP_FIELDS)

 public:
  // The count and, with `values`, a new array (host memory) when positive.
  virtual void askOffset(int* count, double** values);
  virtual void setOffset(int count, const double* values);
  int uiMain() override;
};

ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_face_step)

// The bodies to check clearance against and the selection filter of their
// step.
#define ZR_EVEWIZ_CLRANALYSIS_STEP_FIELDS(F, G)                          \
  F(TAG_LIST_C, EveClrObjs, 0x16, 0, askEveClrObjs, setEveClrObjs)       \
  F(INT_R, ClrObjFilter, 0x15, 0, askClrObjFilter, setClrObjFilter)

class ZR_EVEWIZ_clranalysis_step : public ZR_EVEWIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_clranalysis_step)
  ZR_FIELDS(ZR_EVEWIZ_CLRANALYSIS_STEP_FIELDS)

 public:
  // Appends to the bodies; a count of 0 or less does nothing.
  virtual void addEveClrObjs(int count, const tag_t* tags);
  int uiMain() override;
};

// The clearance zone of each entry of the clearance group's components.
#define ZR_EVEWIZ_ZONE_STEP_FIELDS(F, G) G(REAL_LIST, EVEZoneOffset, 0x17, 0)

class ZR_EVEWIZ_zone_step : public ZR_EVEWIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_EVEWIZ_zone_step)
  ZR_FIELDS(ZR_EVEWIZ_ZONE_STEP_FIELDS)

 public:
  // The count and, with `values`, a new array (host memory) when positive.
  virtual void askZoneOffset(int* count, double** values);
  virtual void setZoneOffset(int count, const double* values);
  // The same under the names the shared default-clearance callback uses.
  void askClearanceZoneOffset(int* count, double** values) { askZoneOffset(count, values); }
  void setClearanceZoneOffset(int count, const double* values) { setZoneOffset(count, values); }
  int uiMain() override;
};

ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_report_step)
ZR_EVEWIZ_DIALOG_STEP(ZR_EVEWIZ_finish_step)

// ---- globals and factories ------------------------------------------------------------

#define ZR_EVEWIZ_GROUP_CLASSES(X)                                                                   \
  X(ZR_EVEWIZ_wel_group)                                                                             \
  X(ZR_EVEWIZ_cs_group)                                                                              \
  X(ZR_EVEWIZ_motion_group)                                                                          \
  X(ZR_EVEWIZ_envelope_group)                                                                        \
  X(ZR_EVEWIZ_analysis_group)                                                                        \
  X(ZR_EVEWIZ_clearance_group)                                                                       \
  X(ZR_EVEWIZ_report_group)

#define ZR_EVEWIZ_STEP_CLASSES(X) \
  X(ZR_EVEWIZ_welcome_step)       \
  X(ZR_EVEWIZ_comments_step)      \
  X(ZR_EVEWIZ_studyfile_step)     \
  X(ZR_EVEWIZ_partname_step)      \
  X(ZR_EVEWIZ_component_step)     \
  X(ZR_EVEWIZ_orientation_step)   \
  X(ZR_EVEWIZ_roll_file_step)     \
  X(ZR_EVEWIZ_model_step)         \
  X(ZR_EVEWIZ_offset_step)        \
  X(ZR_EVEWIZ_face_step)          \
  X(ZR_EVEWIZ_clranalysis_step)   \
  X(ZR_EVEWIZ_zone_step)          \
  X(ZR_EVEWIZ_report_step)        \
  X(ZR_EVEWIZ_finish_step)

ZR_PERSISTENT_CLASS_GLOBALS(ZR_EVEWIZ_app)
ZR_PERSISTENT_CLASS_GLOBALS(ZR_EVEWIZ_step_group)
ZR_PERSISTENT_CLASS_GLOBALS(ZR_EVEWIZ_design_step)
#define ZR_EVEWIZ_DECLARE_GROUP_(Class) ZR_PERSISTENT_CLASS_GLOBALS(Class) ZR_DECLARE_GROUP_FACTORY(Class)
#define ZR_EVEWIZ_DECLARE_STEP_(Class) ZR_PERSISTENT_CLASS_GLOBALS(Class) ZR_DECLARE_STEP_FACTORY(Class)
ZR_DECLARE_GROUP_FACTORY(ZR_EVEWIZ_step_group)
ZR_EVEWIZ_GROUP_CLASSES(ZR_EVEWIZ_DECLARE_GROUP_)
ZR_EVEWIZ_STEP_CLASSES(ZR_EVEWIZ_DECLARE_STEP_)
#undef ZR_EVEWIZ_DECLARE_GROUP_
#undef ZR_EVEWIZ_DECLARE_STEP_

}  // namespace Corvane
