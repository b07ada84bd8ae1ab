// The reflection data wizard application: its tree of five groups and five
// steps, the launch in create and edit mode, the navigation from group to
// group, the finish that writes the %kz_zr_reflection_data instance, and the
// module state its steps share (the running application, the default record
// and the selection record).
#pragma once

#include "foundation/zr_export.h"
#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_fields.h"
#include "host/select.h"
#include "mirrors/zr_rdwiz_classes.h"

namespace Corvane {

#define ZR_RDWIZ_APP_FIELDS(F, G) G(STRING, rule_name, 0x0, 0)

class ZR_RDWIZ_app : public ZR_WIZ_app {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_app)
  ZR_FIELDS(ZR_RDWIZ_APP_FIELDS)

 public:
  // The base loop; Finish in an edit first takes the current step, its
  // check included.
  int doWizard() override;
  void onNext() override;
  void onBack() override;
  // The next group's step, whether or not that group is available yet;
  // null after the display step.
  WIZARD_step* stepAfter(WIZARD_step* step) override;
  void onQuit(bool save) override;
  void onFinish() override;

  // Copies the rule name into a buffer of tessun::kNameBufferSize.
  virtual void askRuleName(char* name);
  // A name longer than the buffers hold is refused (tessun::checkNameFits):
  // the stored name stays and the refusal, shown already, is raised as a
  // reported failure, so that no run goes on under a name cut into another.
  virtual void setRuleName(const char* name);

  // The groups, typed.
  ZR_RDWIZ_eye_group* askEyeGroup();
  ZR_RDWIZ_face_group* askFaceGroup();
  ZR_RDWIZ_data_group* askDataGroup();
  ZR_RDWIZ_display_group* askDisplayGroup();
  ZR_WIZ_design_step* askStep(int group);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_RDWIZ_app)

struct ZR_RDWIZ_appFactory {
  static ZR_RDWIZ_app* object(const char* title, const char* label, const char* smallBitmap,
                              const char* bannerBitmap);
};

}  // namespace Corvane

// Entries: the create entry runs the wizard and then the host's event loop;
// the edit entry answers in status[2] (-2 finished, -3 cancelled, 0 after a
// reported failure).
ZR_EXPORT void ZR_RDWIZ_ui_main();
extern "C" ZR_EXPORT int ZR_RDWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// The launch: mode 0 creates, 1 edits the feature.
int ZR_RDWIZ_launch(int mode, tag_t feature);
// Builds the application with its groups and steps; the title says the mode.
Corvane::ZR_RDWIZ_app* ZR_RDWIZ_build_wizard(int mode);
// Reads the customer defaults into the default record and sets the
// application up for the mode; in edit mode loads the edited instance.
void ZR_RDWIZ_init_wizard(Corvane::ZR_RDWIZ_app* app, int mode, tag_t feature);
// Loads the instance the feature's knowledge link names into the groups;
// nothing when the feature has no link or the link no instance.
void ZR_RDWIZ_load_instance(Corvane::ZR_RDWIZ_app* app, tag_t feature);

// The running application; null when no reflection data wizard runs.
Corvane::ZR_RDWIZ_app* ZR_RDWIZ_ask_running_app();
// The selection record the target and data steps share.
SEL_selection_p ZR_RDWIZ_ask_selection();

// "True" when the eye point lies on the side into which the face direction
// points: the angle between the direction and the way from the face point
// to the eye is less than a right angle (the cosine held to [-1, 1], a
// cosine that is not a number counts as -1); "False" otherwise, also when
// the eye point is the face point.
const char* ZR_RDWIZ_thickness_dir(const double facePoint[3], const double direction[3], const double eye[3]);

// Sorts the data objects by the code the rule class gave each (in list
// order; entries beyond the list are ignored) and tells the user about
// those that intersect the face (3), missed it totally (2) or partially
// (1), in that order, each group highlighted while its message shows.
void ZR_RDWIZ_report_missed_data(int dataCount, const tag_t* data, int codeCount, const int* codes);

// The navigator's "Edit" action of a group: jumps to its step.
WIZ_wiznav_3mb_action_s* ZR_RDWIZ_edit_action(int group);
// The jump: empties the shared selection and makes the group's step current
// in the running wizard, whose dialog then ends with 0; with no wizard
// running it shows why it cannot jump.
void ZR_RDWIZ_jump_to_step(int group, int step);
