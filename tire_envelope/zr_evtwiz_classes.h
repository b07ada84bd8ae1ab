// The tire envelope wizard's persistent classes: the application, the
// step-group base with its eight groups and the step base with its steps,
// each with the values it keeps, their accessors and the class factories.
// Every class registers at load under the ZR_EVTWIZ schema (its unqualified
// name and schema are the older names earlier releases stored); the 108
// attributes take the schema's numbers 0 to 0x6b, the 38 classes 0x6c to
// 0x91. Rows are listed in member order, which is not number order.
#pragma once

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_registration.h"
#include "host/wizard.h"

namespace Corvane {

namespace Vestibel {
class FileNewUiType;
}  // namespace Vestibel

// ---- application --------------------------------------------------------------

// The envelope rule instance's name (it may start with "%"), a pointer kept
// for the class's stored form only, the objects the run made (deleted at the
// end when nothing uses them) and the launch mode (0 create, 1 edit).
#define ZR_EVTWIZ_APP_FIELDS(F, G)                                               \
  F(STRING_A, EnvelopeName, 0x1, 0, askEnvelopeName, setEnvelopeName)           \
  G(POINTER, dialog_data, 0x2, 0)                                               \
  G(TAG_LIST, CleanTags, 0x3, 0)                                                \
  F(INT_R, Mode, 0x0, 0, askMode, setMode)

class ZR_EVTWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_app)
  ZR_FIELDS(ZR_EVTWIZ_APP_FIELDS)

 public:
  void init_object(const char* title, const char* label, const char* smallBitmap, const char* bannerBitmap);

  // The objects the run made: the count and, when it is above 0, a new
  // array the caller frees (otherwise *tags is left as it was).
  virtual void askCleanTags(int* count, tag_t** tags);
  // With a count above 0 the list becomes exactly these tags.
  virtual void setCleanTags(int count, const tag_t* tags);
  // Appends each tag the list did not hold when the call began.
  virtual void addCleanTags(int count, const tag_t* tags);
  virtual void clearCleanTags();

  // The wizard loop: the run's window size; Finish ends it whatever the
  // finish achieved.
  int doWizard() override;
  // Next and Back over the groups and steps, skipping the steps the user's
  // choices make useless; leaving a scenario step leaves the scenario.
  void onNext() override;
  void onBack() override;
  // The step Next leads to under the choices the steps hold now, whatever
  // the checks that keep the user on a step would find (a profile of one
  // point, the driver step's symmetry check, a failed articulation).
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  // The clean-up of a cancelled run: the scenario left, the objects the run
  // made and no rule uses deleted, the step expressions and File New
  // objects gone. (A cancelled create is then undone to the launch's mark,
  // which takes what else the run made.)
  void onQuit(bool save) override;
  // The finish: the envelope rule instance with every input as its child
  // parameters (motion envelope), the clearance browser's inputs, the
  // clearance set-up, the listing and the step expressions' removal. A
  // failure of the rule's writing is reported in an "Error" dialog and
  // undone to the finish's own mark; the run ends either way.
  void onFinish() override;
  // Deletes the objects the run made that no rule uses; with `keepRuleGeometry`
  // (or in edit mode) the envelope rule's own profile curves, tire
  // coordinate system and plane stay.
  virtual void cleanupGeometry(bool keepRuleGeometry);

 private:
  // Leaves the motion scenario for the motion group's master part.
  void leaveScenario();
  // Back out of the tire body group: the offset step when the envelope
  // options are available, else the motion group's last step.
  void backFromTireBody();
};

// Deletes the five step expressions of an envelope (its name without a
// leading "%").
void ZR_EVTWIZ_delete_step_expressions(const char* name);

ZR_PERSISTENT_CLASS_GLOBALS(ZR_EVTWIZ_app)

struct ZR_EVTWIZ_appFactory {
  static ZR_EVTWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                               const char* bannerBitmap);
};

// ---- groups -------------------------------------------------------------------

// The base of the wizard's groups, straight on the host's group.
class ZR_EVTWIZ_step_group : public WIZARD_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_step_group)

 public:
  int askNumMb3Actions() override { return 1; }
  WIZ_wiznav_child_node_data_s* addChildNode(unsigned int index) override;
  int askNumLeafMb3Actions() override { return 1; }
  // The navigator's "Edit" action of the group's node and of its child
  // nodes: a jump to the group (zr_evtwiz_build).
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  // The navigator name of child `index`; none in the base.
  virtual char* askChildNodeName(unsigned int index);
  // The group's navigator children: none in the base.
  virtual void askChildObjects(int* count, tag_t** objects);
};

// "Welcome": the comment lines, "Create Motion Envelope" and "Load
// Clearance Browser".
#define ZR_EVTWIZ_WEL_GROUP_FIELDS(F, G)                                             \
  G(STRING_LIST, Comment, 0x4, 0)                                                   \
  F(BOOL_R, MotionEnvelope, 0x5, 0, askMotionEnvelope, setMotionEnvelope)           \
  F(BOOL_R, ClearanceBrowser, 0x6, 0, askClearanceBrowser, setClearanceBrowser)

class ZR_EVTWIZ_wel_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_wel_group)
  ZR_FIELDS(ZR_EVTWIZ_WEL_GROUP_FIELDS)

 public:
  // The stored comment lines: the count and new copies (host memory, the
  // array and each line) when there is any line; otherwise *lines is left.
  virtual void askComment(int* count, char*** lines);
  // Stores the lines; no line clears the comment (a comment the user
  // emptied is no comment, not the one before).
  virtual void setComment(int count, const char* const* lines);
  // Marks the current step done.
  void apply() override;
};

// "Construct Study": 0 the envelope goes into the work part, 1 into a new
// study part.
#define ZR_EVTWIZ_STUDY_GROUP_FIELDS(F, G) F(INT_R, PartOption, 0x7, 0, askPartOption, setPartOption)

class ZR_EVTWIZ_study_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_study_group)
  ZR_FIELDS(ZR_EVTWIZ_STUDY_GROUP_FIELDS)

 public:
  // Settles the study part (part step) or the master part component (master
  // step) in the model.
  void apply() override;
  // Open once the welcome group's comment step is done.
  bool isAvailable() override;
};

// "Object Definition": the wheel centerline shift, the tire bodies, the 2D
// profile curves, the format (0 bodies, 1 2D profile), the tire coordinate
// system and the format as the format step last found it.
#define ZR_EVTWIZ_OBJ_GROUP_FIELDS(F, G)                                   \
  F(REAL_R, WheelOffset, 0x9, 0, askWheelOffset, setWheelOffset)          \
  F(TAG_LIST_C, TireObjs, 0xb, 0, askTireObjs, setTireObjs)               \
  F(TAG_LIST_C, ProfileCurves, 0xc, 0, askProfileCurves, setProfileCurves) \
  F(INT_R, Definition, 0x8, 0, askDefinition, setDefinition)              \
  F(TAG_R, TireCSYS, 0xa, 0, askTireCSYS, setTireCSYS)                    \
  F(INT_R, OriginChoice, 0xd, 0, askOriginChoice, setOriginChoice)

class ZR_EVTWIZ_obj_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_obj_group)
  ZR_FIELDS(ZR_EVTWIZ_OBJ_GROUP_FIELDS)

 public:
  virtual void clearProfileCurves();
  // Takes the given tags out of the tire bodies.
  virtual void removeTireObjs(int count, const tag_t* tags);
  // Marks the current step done and, by the step, discards what an
  // abandoned format built, records the step's expression or samples the
  // profile curves into the envelope table.
  void apply() override;
  // Open once the study part (and, for a new study part, its master part)
  // is settled.
  bool isAvailable() override;
  // The navigator children, once the format step was done: the step
  // expressions of the format's steps (coordinate system and objects, or
  // wheel options and profile), with their names and icon.
  void askChildObjects(int* count, tag_t** objects) override;
  unsigned int askNumChildNodes() override;
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
};

// "Motion Path": the scenario, the spindle lines shown for a spindle file
// with their handles, the spindle file, the motion option (0 spindle file,
// 1 spindle lines, 2 scenario model, 3 suspension template, 4 motion path
// object), the template kind, the master part, the scenario object and the
// template, scenario and option flags.
#define ZR_EVTWIZ_MOTION_GROUP_FIELDS(F, G)                                                 \
  F(STRING_A, ScenarioName, 0x11, 0, askScenarioName, setScenarioName)                     \
  F(TAG_LIST_C, Spindles, 0x16, 0, askSpindles, setSpindles)                               \
  G(STRING_LIST, SpindlesHandle, 0x17, 0)                                                  \
  F(STRING_A, MotionFile, 0x19, 0, askMotionFile, setMotionFile)                           \
  F(INT_R, MotionOption, 0xe, 0, askMotionOption, setMotionOption)                         \
  F(INT_R, TemplateType, 0xf, 0, askTemplateType, setTemplateType)                         \
  F(TAG_R, MasterPartTag, 0x10, 0, askMasterPartTag, setMasterPartTag)                     \
  F(TAG_R, ScenarioTag, 0x12, 0, askScenarioTag, setScenarioTag)                           \
  F(BOOL_R, TemplateDone, 0x13, 0, askTemplateDone, setTemplateDone)                       \
  F(BOOL_R, ScenarioDone, 0x14, 0, askScenarioDone, setScenarioDone)                       \
  F(BOOL_R, ScenarioSave, 0x15, 0, askScenarioSave, setScenarioSave)                       \
  F(BOOL_R, MotionOptionChanged, 0x18, 0, askMotionOptionChanged, setMotionOptionChanged)

class ZR_EVTWIZ_motion_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_motion_group)
  ZR_FIELDS(ZR_EVTWIZ_MOTION_GROUP_FIELDS)

 public:
  // The spindle lines' persistent handles: the count and new copies when
  // there is any; setting replaces them.
  virtual void askSpindlesHandle(int* count, char*** handles);
  virtual void setSpindlesHandle(int count, const char* const* handles);
  // Marks the current step done and turns the motion choice of the step
  // into wheel positions, spindle lines and the work files.
  void apply() override;
  // Open once the object definition's deciding step is done.
  bool isAvailable() override;
  // The "Motion Definition" node: the step expression "EVT_SEL".
  void askChildObjects(int* count, tag_t** objects) override;
  // New copies the navigator frees.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
};

// "Envelope Options": no values of its own; it gathers the smoothness,
// radial angle and offset steps.
class ZR_EVTWIZ_envelope_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_envelope_group)

 public:
  // Marks the current step done.
  void apply() override;
  // Open once the welcome step and the motion were done, with a motion
  // envelope or the clearance browser chosen.
  bool isAvailable() override;
  // New copies the navigator frees.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
};

// "Tire Body": the part the tire body is assembled into, the tire body
// component moved to each position and whether the run makes a new tire
// body part.
#define ZR_EVTWIZ_ANALYSIS_GROUP_FIELDS(F, G)                                          \
  F(TAG_R, AssemblyPartTag, 0x1a, 0, askAssemblyPartTag, setAssemblyPartTag)          \
  F(TAG_R, MovingCompInstTag, 0x1b, 0, askMovingCompInstTag, setMovingCompInstTag)    \
  F(BOOL_R, NewTireBody, 0x1c, 0, askNewTireBody, setNewTireBody)

class ZR_EVTWIZ_analysis_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_analysis_group)
  ZR_FIELDS(ZR_EVTWIZ_ANALYSIS_GROUP_FIELDS)

 public:
  // Makes or re-opens the tire-body part with its rule and places it at the
  // design wheel position (zr_evtwiz_analysis_group_definitions).
  void apply() override;
  // Open only with the clearance browser chosen, once the motion (and, for
  // a motion envelope, the envelope options) was done.
  bool isAvailable() override;
  void askChildObjects(int* count, tag_t** objects) override;
  // New copies the navigator frees.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
};

// "Clearance Browser": the solids and components chosen for checking.
#define ZR_EVTWIZ_CLEARANCE_GROUP_FIELDS(F, G)                 \
  F(TAG_LIST_C, SolidObjs, 0x1d, 0, askSolidObjs, setSolidObjs) \
  F(TAG_LIST_C, CompObjs, 0x1e, 0, askCompObjs, setCompObjs)

class ZR_EVTWIZ_clearance_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_clearance_group)
  ZR_FIELDS(ZR_EVTWIZ_CLEARANCE_GROUP_FIELDS)

 public:
  // Appends the tags in order (none for a count of 0 or less).
  virtual void addCompObjs(int count, const tag_t* tags);
  virtual void addSolidObjs(int count, const tag_t* tags);
  // Keeps, in order, the entries equal to none of the tags.
  virtual void removeCompObjs(int count, const tag_t* tags);
  virtual void removeSolidObjs(int count, const tag_t* tags);
  // Marks the current step done.
  void apply() override;
  // Open once the welcome step is done with "Load Clearance Browser" and
  // the tire position step is done.
  bool isAvailable() override;
  // No navigator children; the node's name and icon as new copies.
  void askChildObjects(int* count, tag_t** objects) override;
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
};

// "Finish": the quick check answer of a check step (no wizard holds one).
#define ZR_EVTWIZ_CHECK_GROUP_FIELDS(F, G) F(BOOL_R, QuickCheck, 0x1f, 0, askQuickCheck, setQuickCheck)

class ZR_EVTWIZ_check_group : public ZR_EVTWIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_check_group)
  ZR_FIELDS(ZR_EVTWIZ_CHECK_GROUP_FIELDS)

 public:
  // Marks the current step done.
  void apply() override;
  // Open once the last group the welcome choices lead through was done.
  bool isAvailable() override;
  // New copies the navigator frees.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
};

#define ZR_EVTWIZ_GROUP_GLOBALS(Group) \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)   \
  ZR_DECLARE_GROUP_FACTORY(Group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_step_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_wel_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_study_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_obj_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_motion_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_envelope_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_analysis_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_clearance_group)
ZR_EVTWIZ_GROUP_GLOBALS(ZR_EVTWIZ_check_group)
#undef ZR_EVTWIZ_GROUP_GLOBALS

// ---- steps --------------------------------------------------------------------

// The base of the wizard's steps, straight on the host's step: whether the
// step has been applied.
#define ZR_EVTWIZ_DESIGN_STEP_FIELDS(F, G) F(BOOL_R, status, 0x20, 0, askStatus, setStatus)

class ZR_EVTWIZ_design_step : public WIZARD_step {
  ZR_PERSISTENT_CLASS(ZR_EVTWIZ_design_step)
  ZR_FIELDS(ZR_EVTWIZ_DESIGN_STEP_FIELDS)

 public:
  // Adds the step's first and second introduction line as labels at
  // `position` and the next.
  virtual void drawIntroArea(MT_item_s* items, int position);
  virtual bool isAppEdit();

  // The host step's initialisation with the arguments unchanged; leaves
  // "status" as it is.
  void init_object(WIZARD_app* app, const char* label, const char* bitmap, int setting1, int setting2,
                   bool flag, int setting3, const char** intro, int introCount);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_EVTWIZ_design_step)

#define ZR_EVTWIZ_PART_STEP_FIELDS(F, G)                                     \
  F(STRING_A, StudyPart, 0x21, 0, askStudyPart, setStudyPart)               \
  G(FILE_NEW_UI, fileNewUi, 0x23, 0)                                        \
  F(INT_R, StudyPartUnit, 0x22, 0, askStudyPartUnit, setStudyPartUnit)

#define ZR_EVTWIZ_MASTER_STEP_FIELDS(F, G)                      \
  F(STRING_A, MasterPart, 0x24, 0, askMasterPart, setMasterPart) \
  F(STRING_A, OldPart, 0x25, 0, askOldPart, setOldPart)

#define ZR_EVTWIZ_OBJECT_STEP_FIELDS(F, G) F(INT_R, ObjFilter, 0x26, 0, askObjFilter, setObjFilter)

#define ZR_EVTWIZ_CSYS_STEP_FIELDS(F, G) F(TAG_R, IntPlane, 0x27, 0, askIntPlane, setIntPlane)

#define ZR_EVTWIZ_PROFILE_STEP_FIELDS(F, G)                               \
  F(STRING_A, ProfilePart, 0x29, 0, askProfilePart, setProfilePart)      \
  F(STRING_A, SketchName, 0x2b, 0, askSketchName, setSketchName)         \
  F(INT_R, ProfileOption, 0x28, 0, askProfileOption, setProfileOption)   \
  F(INT_R, SelIndex, 0x2a, 0, askSelIndex, setSelIndex)

#define ZR_EVTWIZ_WHEEL_STEP_FIELDS(F, G)                         \
  F(REAL_R, RimDiameter, 0x2d, 0, askRimDiameter, setRimDiameter) \
  F(INT_R, RimOption, 0x2c, 0, askRimOption, setRimOption)        \
  F(BOOL_R, RimMirror, 0x2e, 0, askRimMirror, setRimMirror)

#define ZR_EVTWIZ_SELECTION_STEP_FIELDS(F, G)                                                 \
  F(STRING_A, SpindleFile, 0x2f, 0, askSpindleFile, setSpindleFile)                          \
  F(STRING_A, ItemName, 0x31, 0, askItemName, setItemName)                                   \
  F(INT_R, SelIndex, 0x30, 0, askSelIndex, setSelIndex)                                      \
  F(BOOL_R, ExistingFileChanged, 0x32, 0, askExistingFileChanged, setExistingFileChanged)

#define ZR_EVTWIZ_TEMPLATE_STEP_FIELDS(F, G)                 \
  F(INT_R, PageIndex, 0x33, 0, askPageIndex, setPageIndex)   \
  F(INT_R, PointIndex, 0x34, 0, askPointIndex, setPointIndex)

#define ZR_EVTWIZ_OPTION_STEP_FIELDS(F, G)                   \
  F(INT_R, PointIndex, 0x35, 0, askPointIndex, setPointIndex) \
  F(BOOL_R, UseStabBar, 0x36, 0, askUseStabBar, setUseStabBar)

#define ZR_EVTWIZ_STABILIZER_STEP_FIELDS(F, G) \
  G(TAG_LIST, CenterLineCurves, 0x37, 0)        \
  G(TAG_LIST, RightLineCurves, 0x38, 0)

#define ZR_EVTWIZ_SPINDLE_STEP_FIELDS(F, G)                              \
  F(STRING_A, SpindleHandle, 0x3a, 0, askSpindleHandle, setSpindleHandle) \
  F(TAG_R, Spindle, 0x39, 0, askSpindle, setSpindle)

#define ZR_EVTWIZ_SPINLINES_STEP_FIELDS(F, G)                                          \
  F(STRING_A, SpindleDesignHandle, 0x3c, 0, askSpindleDesignHandle, setSpindleDesignHandle) \
  F(TAG_LIST_C, SpinLines, 0x3e, 0, askSpinLines, setSpinLines)                        \
  G(STRING_LIST, SpinLinesHandle, 0x3f, 0)                                             \
  F(TAG_R, SpindleDesign, 0x3b, 0, askSpindleDesign, setSpindleDesign)                 \
  F(INT_R, WheelEnd, 0x3d, 0, askWheelEnd, setWheelEnd)

#define ZR_EVTWIZ_CHOOSE_STEP_FIELDS(F, G)                   \
  F(STRING_A, SelName1, 0x42, 0, askSelName1, setSelName1)   \
  F(STRING_A, SelName2, 0x43, 0, askSelName2, setSelName2)   \
  F(INT_R, SelIndex1, 0x40, 0, askSelIndex1, setSelIndex1)   \
  F(INT_R, SelIndex2, 0x41, 0, askSelIndex2, setSelIndex2)

// The steering (X) and jounce/rebound (Y) ranges, the taper locations, the
// five-link axle's roll angle and shock driver, the drive joints and the
// driver graph with its sketch.
#define ZR_EVTWIZ_DRIVER_STEP_FIELDS(F, G)                                                    \
  G(REAL, SteeringUpper, 0x4b, 0)                                                            \
  G(REAL, SteeringLower, 0x4c, 0)                                                            \
  G(REAL, JouceUpper, 0x4e, 0)                                                               \
  G(REAL, JouceLower, 0x4f, 0)                                                               \
  F(REAL_R, LocPercent, 0x51, 0, askLocPercent, setLocPercent)                               \
  F(REAL_R, LocationA, 0x52, 0, askLocationA, setLocationA)                                  \
  F(REAL_R, LocationB, 0x53, 0, askLocationB, setLocationB)                                  \
  F(REAL_R, RollAngle, 0x56, 0, askRollAngle, setRollAngle)                                  \
  G(REAL, Jounce, 0x57, 0)                                                                   \
  G(REAL, Rebound, 0x58, 0)                                                                  \
  F(STRING_A, SteeringJointName, 0x47, 0, askSteeringJointName, setSteeringJointName)        \
  F(STRING_A, JouceJointName, 0x48, 0, askJouceJointName, setJouceJointName)                 \
  F(STRING_A, SketchHandle, 0x55, 0, askSketchHandle, setSketchHandle)                       \
  F(TAG_LIST_C, FLADrvJoints, 0x5a, 0, askFLADrvJoints, setFLADrvJoints)                     \
  F(INT_R, DriveJointCount, 0x44, 0, askDriveJointCount, setDriveJointCount)                 \
  G(TAG, Joint1, 0x45, 0)                                                                    \
  G(TAG, Joint2, 0x46, 0)                                                                    \
  F(INT_R, GraphNo, 0x49, 0, askGraphNo, setGraphNo)                                         \
  G(INT, SteeringNumSteps, 0x4d, 0)                                                          \
  G(INT, JouceNumSteps, 0x50, 0)                                                             \
  F(TAG_R, Sketch, 0x54, 0, askSketch, setSketch)                                            \
  G(INT, ShkDrvSteps, 0x59, 0)                                                               \
  F(BOOL_R, XtoY, 0x4a, 0, askXtoY, setXtoY)                                                 \
  F(BOOL_R, SymCheck, 0x5b, 0, askSymCheck, setSymCheck)

#define ZR_EVTWIZ_SMOOTH_STEP_FIELDS(F, G) F(REAL_R, ConCavSensi, 0x5c, 0, askConCavSensi, setConCavSensi)

#define ZR_EVTWIZ_ANGLE_STEP_FIELDS(F, G)                      \
  F(REAL_R, StartAngle, 0x5d, 0, askStartAngle, setStartAngle) \
  F(REAL_R, EndAngle, 0x5e, 0, askEndAngle, setEndAngle)

#define ZR_EVTWIZ_OFFSET_STEP_FIELDS(F, G)                                        \
  G(REAL, OffsetLeft, 0x5f, 0)                                                   \
  G(REAL, OffsetUp, 0x60, 0)                                                     \
  G(REAL, OffsetBottom, 0x61, 0)                                                 \
  G(REAL, OffsetRight, 0x62, 0)                                                  \
  G(REAL, OffsetInboard, 0x63, 0)                                                \
  G(REAL, OffsetOutboard, 0x64, 0)                                               \
  F(BOOL_R, EnvelopeOffset, 0x65, 0, askEnvelopeOffset, setEnvelopeOffset)       \
  F(BOOL_R, CustomerOffset, 0x66, 0, askCustomerOffset, setCustomerOffset)

#define ZR_EVTWIZ_TIREBODY_STEP_FIELDS(F, G)                          \
  F(STRING_A, TireFilename, 0x67, 0, askTireFilename, setTireFilename) \
  G(FILE_NEW_UI, fileNewUi, 0x68, 0)

#define ZR_EVTWIZ_CLEARANCE_STEP_FIELDS(F, G) F(INT_R, ClrObjFilter, 0x69, 0, askClrObjFilter, setClrObjFilter)

#define ZR_EVTWIZ_ZONE_STEP_FIELDS(F, G) G(REAL_LIST, ClearanceZoneOffset, 0x6a, 0)

#define ZR_EVTWIZ_FINISH_STEP_FIELDS(F, G) F(BOOL_R, OutputListWin, 0x6b, 0, askOutputListWin, setOutputListWin)

#define ZR_EVTWIZ_STEP_CLASS(Step) \
  class Step : public ZR_EVTWIZ_design_step { ZR_PERSISTENT_CLASS(Step)
#define ZR_EVTWIZ_STEP_GLOBALS(Step) \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)  \
  ZR_DECLARE_STEP_FACTORY(Step)

// The steps keeping a File New dialog object of a part the run makes: the
// one-way reference, null when there is none.
#define ZR_EVTWIZ_FILE_NEW_ACCESS                    \
 public:                                             \
  Vestibel::FileNewUiType* GetFileNewUi() const;     \
  void SetFileNewUi(Vestibel::FileNewUiType* value);

// The welcome step: which portions of the wizard run.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_welcome_step)
 public:
  int uiMain() override;
};
// The comment lines the welcome group keeps.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_comment_step)
 public:
  int uiMain() override;
};
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_part_step) ZR_FIELDS(ZR_EVTWIZ_PART_STEP_FIELDS) ZR_EVTWIZ_FILE_NEW_ACCESS
 public:
  int uiMain() override;
};
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_master_step) ZR_FIELDS(ZR_EVTWIZ_MASTER_STEP_FIELDS)
 public:
  int uiMain() override;
};
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_format_step)
 public:
  int uiMain() override;
};
// The sheet or solid bodies of the tire, picked with a filter by kind.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_object_step) ZR_FIELDS(ZR_EVTWIZ_OBJECT_STEP_FIELDS)
 public:
  int uiMain() override;
};
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_csys_step) ZR_FIELDS(ZR_EVTWIZ_CSYS_STEP_FIELDS)
 public:
  int uiMain() override;
};
// The 2D profile: curves picked in the work part, or the curves of a sketch
// of another part file linked into it.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_profile_step) ZR_FIELDS(ZR_EVTWIZ_PROFILE_STEP_FIELDS)
 public:
  int uiMain() override;
};
// The rim diameter (a standard rim or typed), the profile's mirror and the
// wheel centreline shift.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_wheel_step) ZR_FIELDS(ZR_EVTWIZ_WHEEL_STEP_FIELDS)
 public:
  int uiMain() override;
};
// The motion option: spindle file, spindle lines, scenario model or
// suspension template (the group's MotionOption).
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_motion_step)
 public:
  int uiMain() override;
};
// The source of the chosen motion: the user's spindle file, the scenario or
// the suspension template.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_selection_step) ZR_FIELDS(ZR_EVTWIZ_SELECTION_STEP_FIELDS)
 public:
  int uiMain() override;
};
// One page of the suspension template's hard points (page 0 points 1 to 6,
// page 1 the rest the dialog shows), typed or loaded from a point file.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_template_step) ZR_FIELDS(ZR_EVTWIZ_TEMPLATE_STEP_FIELDS)
 public:
  int uiMain() override;
};
// The template's optional points: the opposite inner joint (or track
// inner), the stabilizer bar or the opposite bumpers.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_option_step) ZR_FIELDS(ZR_EVTWIZ_OPTION_STEP_FIELDS)
 public:
  int uiMain() override;
};
// The curves of the stabilizer bar's left half (CenterLineCurves) and
// right half. Each list: ask gives the count and, when above 0, a new array
// the caller frees (otherwise *tags is left); set, add and remove do
// nothing for a count of 0 or less; set replaces, add appends (duplicates
// kept), remove drops every entry equal to one given.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_stabilizer_step) ZR_FIELDS(ZR_EVTWIZ_STABILIZER_STEP_FIELDS)
 public:
  virtual void askCenterLineCurves(int* count, tag_t** tags);
  virtual void setCenterLineCurves(int count, const tag_t* tags);
  virtual void addCenterLineCurves(int count, const tag_t* tags);
  virtual void removeCenterLineCurves(int count, const tag_t* tags);
  virtual void askRightLineCurves(int* count, tag_t** tags);
  virtual void setRightLineCurves(int count, const tag_t* tags);
  virtual void addRightLineCurves(int count, const tag_t* tags);
  virtual void removeRightLineCurves(int count, const tag_t* tags);
  int uiMain() override;
};
// The spindle axis a scenario's mechanism articulates, with its handle.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_spindle_step) ZR_FIELDS(ZR_EVTWIZ_SPINDLE_STEP_FIELDS)
 public:
  int uiMain() override;
};

ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_spinlines_step) ZR_FIELDS(ZR_EVTWIZ_SPINLINES_STEP_FIELDS)
 public:
  // The articulated spindle lines' persistent handles: the count and new
  // copies when there is any; setting replaces them.
  virtual void askSpinLinesHandle(int* count, char*** handles);
  virtual void setSpinLinesHandle(int count, const char* const* handles);
  // Append the given entries (nothing for a count of 0 or less); remove
  // every entry equal to one given (handles as exact texts). Callers change
  // the lines and their handles together.
  virtual void addSpinLines(int count, const tag_t* tags);
  virtual void removeSpinLines(int count, const tag_t* tags);
  virtual void addSpinLinesHandle(int count, const char* const* handles);
  virtual void removeSpinLinesHandle(int count, const char* const* handles);
  int uiMain() override;
};

// The two drive joints the envelope is swept with, when the mechanism has
// more than two.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_choose_step) ZR_FIELDS(ZR_EVTWIZ_CHOOSE_STEP_FIELDS)
 public:
  int uiMain() override;
};

ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_driver_step) ZR_FIELDS(ZR_EVTWIZ_DRIVER_STEP_FIELDS)
 public:
  // The steering driver's and the jounce/rebound driver's range: upper,
  // lower and number of steps, written together.
  virtual void askSteering(double* upper, double* lower, int* steps);
  virtual void setSteering(double upper, double lower, int steps);
  virtual void askJouce(double* upper, double* lower, int* steps);
  virtual void setJouce(double upper, double lower, int steps);
  // The five-link axle's shock driver: jounce, rebound and steps.
  virtual void askShockDriver(double* jounce, double* rebound, int* steps);
  virtual void setShockDriver(double jounce, double rebound, int steps);
  // The two drive joints, written together straight into the object (which
  // is first logged for undo unless it already is).
  virtual void askDriveJoints(tag_t* joint1, tag_t* joint2);
  virtual void setDriveJoints(tag_t joint1, tag_t joint2);
  // The mechanism made ready, then the drive joints' ranges and the driver
  // graph (or the five-link axle's shock driver and roll angle).
  int uiMain() override;
};

// The concavity sensitivity of the envelope, 0.01 to 1.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_smooth_step) ZR_FIELDS(ZR_EVTWIZ_SMOOTH_STEP_FIELDS)
 public:
  int uiMain() override;
};
// The radial start and end angles of the envelope sheet, in degrees.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_angle_step) ZR_FIELDS(ZR_EVTWIZ_ANGLE_STEP_FIELDS)
 public:
  // Next stays on the step, with the check's message, while the angles
  // the fields hold are refused.
  int uiMain() override;
};

ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_offset_step) ZR_FIELDS(ZR_EVTWIZ_OFFSET_STEP_FIELDS)
 public:
  // The six offsets, in the order left, up, right, bottom, inboard,
  // outboard, read and written together.
  virtual void askOffset(double* left, double* up, double* right, double* bottom, double* inboard,
                         double* outboard);
  virtual void setOffset(double left, double up, double right, double bottom, double inboard, double outboard);
  // Next stays on the step while the radial angles lie outside the
  // sections.
  int uiMain() override;
};

// The name of the new part file the tire body is made in.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_tirebody_step) ZR_FIELDS(ZR_EVTWIZ_TIREBODY_STEP_FIELDS) ZR_EVTWIZ_FILE_NEW_ACCESS
 public:
  int uiMain() override;
};
// Shows the tire at single wheel positions of the spindle file.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_position_step)
 public:
  int uiMain() override;
};
// The components and solids checked for clearance, chosen from the work
// part's components or picked.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_clearance_step) ZR_FIELDS(ZR_EVTWIZ_CLEARANCE_STEP_FIELDS)
 public:
  int uiMain() override;
};

ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_zone_step) ZR_FIELDS(ZR_EVTWIZ_ZONE_STEP_FIELDS)
 public:
  // The clearance value of each checked component: the count and, when it
  // is above 0, a new array the caller frees (otherwise *values is left).
  virtual void askClearanceZoneOffset(int* count, double** values);
  // Replaces the values (none for a count of 0 or less).
  virtual void setClearanceZoneOffset(int count, const double* values);
  int uiMain() override;
};

// The quick check question; its answer is its group's "QuickCheck".
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_check_step)
 public:
  int uiMain() override;
};

// The last step: the choice to write all inputs to the listing window.
ZR_EVTWIZ_STEP_CLASS(ZR_EVTWIZ_finish_step) ZR_FIELDS(ZR_EVTWIZ_FINISH_STEP_FIELDS)
 public:
  int uiMain() override;
};

// Selection filter of the driver step's sketch (the step as client data):
// accepts an object only while driver graph 5, which takes its range from a
// sketch, is chosen.
int ZR_EVTWIZ_driver_sketch_filter(tag_t object, int type, void* client);

ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_welcome_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_comment_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_part_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_master_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_format_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_object_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_csys_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_profile_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_wheel_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_motion_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_selection_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_template_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_option_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_stabilizer_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_spindle_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_spinlines_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_choose_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_driver_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_smooth_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_angle_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_offset_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_tirebody_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_position_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_clearance_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_zone_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_check_step)
ZR_EVTWIZ_STEP_GLOBALS(ZR_EVTWIZ_finish_step)

#undef ZR_EVTWIZ_STEP_CLASS
#undef ZR_EVTWIZ_STEP_GLOBALS
#undef ZR_EVTWIZ_FILE_NEW_ACCESS

}  // namespace Corvane
