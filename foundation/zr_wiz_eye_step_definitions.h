// The shared "Use Eye From" step: lets the user choose an existing eyellipse
// feature of the work part, the displayed part, a component or a part file
// (and, where offered, its percentile), keeps the choice in stored
// attributes, and brings an eyellipse of another part into the work part as
// a linked eyellipse. The eye steps of other wizards derive from it.
#pragma once

#include <string>

#include "foundation/zr_wiz_design_step.h"
#include "host/eyedata.h"
#include "host/select.h"
#include "host/wizard.h"

// Where the chosen eyellipse comes from.
enum ZR_eye_select_t {
  ZR_EYE_SELECT_WORK_PART = 0,
  ZR_EYE_SELECT_DISPLAY_PART = 1,
  ZR_EYE_SELECT_COMPONENT = 2,
  ZR_EYE_SELECT_PART = 3,
};

// The chosen percentile; none while the percentile choice is hidden.
enum ZR_eye_percentile_type_t {
  ZR_EYE_PERCENTILE_NONE = -1,
  ZR_EYE_PERCENTILE_95 = 0,
  ZR_EYE_PERCENTILE_99 = 1,
};

namespace Corvane {

#define ZR_WIZ_EYE_STEP_FIELDS(F, G)                                         \
  G(STRING, Feature_Name, 0xB, 0)                                            \
  G(STRING, Instance_Name, 0xC, 0)                                           \
  G(TAG_LIST, FeatIDs, 0x12, 0)                                              \
  G(STRING_LIST, FeatNames, 0x13, 0)                                         \
  G(TAG, EyePartTag, 0xD, 0)                                                 \
  G(INT, EyePartScope, 0xE, 0)                                               \
  G(INT, EyePercentile, 0x10, 0)                                             \
  G(INT, FeatNum, 0x11, 0)                                                   \
  F(BOOL_R, PercentItemOnoff, 0xA, 0, askPercentItemOnoff, setPercentItemOnoff) \
  G(BOOL, EyePartLoad, 0xF, 0)

class ZR_WIZ_eye_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_WIZ_eye_step)
  ZR_FIELDS(ZR_WIZ_EYE_STEP_FIELDS)

 public:
  int uiMain() override;

  // The common test of an eyellipse instance of the current work part:
  // its class, linked eyellipses only when allowed, and its place in the
  // feature order (edit) or its suppression (create).
  virtual bool filterEyellipse(bool allowLinked, char* instance);
  // The deriving wizard's filter; the base accepts every instance.
  virtual bool checkEyellipse(bool allowLinked, char* instance);
  // Copies in host memory (SM_free), null for an empty text.
  virtual void askEyellipse(char** feature, char** instance);
  virtual void setEyellipse(char* feature, char* instance);
  virtual void askEyePart(tag_t* part, ZR_eye_select_t* scope, bool* loaded);
  virtual void setEyePart(tag_t part, ZR_eye_select_t scope, bool loaded);
  virtual void askEyePercentile(ZR_eye_percentile_type_t* percentile);
  virtual void setEyePercentile(ZR_eye_percentile_type_t percentile);
  // Links an eyellipse of another part into the work part and makes the
  // linked instance the choice. 0 success, 1 failure.
  virtual int createLinkEyellipse(FEATURE_RECORD* frec);
  // The features listed last. Arrays and strings (buffers of 133) are host
  // memory the caller frees with SM_free; pass null for what is not wanted.
  virtual void askListData(int* count, char*** names, tag_t** tags);
  virtual void setListData(int count, char** names, tag_t* tags);

  // What the stored choice is to this wizard now: an eyellipse of another
  // part counts as chosen (the group's apply links it in).
  enum class ChoiceState {
    kReady,     // an eyellipse the wizard's filter takes
    kNone,      // no eyellipse chosen
    kGone,      // the chosen eyellipse no longer exists
    kUnusable,  // it exists, but the wizard's filter no longer takes it
  };
  ChoiceState askChoiceState();
  // Whether the choice is ready; when it is not, the error "Input Data not
  // Ready" says what is missing.
  bool checkChoiceReady();
  // The step's own check, as Next and Finish apply it: status true, check
  // result whether the choice is ready (told when not).
  void apply() override;
  // Run by an edit's loader once it stored the edited instance's choice
  // (the name kept even when that eyellipse is gone) and percentile: an
  // eyellipse that is gone or that the wizard can no longer use is named in
  // a warning titled `title` and leaves the step's check result false, so
  // the edit cannot finish until the user chose another; a percentile the
  // eyellipse no longer offers is named in the warning and dropped, so the
  // edit opens on what the eyellipse offers now.
  void reviewLoadedChoice(const char* title);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_WIZ_eye_step)

ZR_DECLARE_STEP_FACTORY(ZR_WIZ_eye_step)

}  // namespace Corvane

// The state every eye step shares (one eye-step dialog exists at a time).
struct ZR_WIZ_eye_step_state_s {
  tag_t entryWorkPart = NULL_TAG;        // the work part when the dialog opened
  tag_t entryWorkOccurrence = NULL_TAG;  // and its component (0 at the top)
  bool returningFromFile = false;        // "Select Part" was pressed
  bool componentPickPending = false;     // "Component" chosen, no component accepted yet
  SEL_selection_s selection;             // graphics picks and the highlighted choice
};
ZR_WIZ_eye_step_state_s* ZR_WIZ_ask_eye_step_state();

// The eyellipse data of an instance, for the wizards' eyellipse filters:
// false for an instance that is gone or of another class, which a filter
// leaves out quietly; any other failure of the host is raised, never read
// as "not an eyellipse".
bool ZR_WIZ_ask_eyellipse_data(const char* instance, ZR_eyellipse_param_s* data);

// The name of the instance a reference parameter names ("root:NAME:",
// "Root:NAME:" or "NAME:"), read from the parameter itself, so that an
// edit still knows the eyellipse it was made from when that is gone; ""
// when the instance holds no such parameter or it names no instance. Any
// other failure of the host is raised.
std::string ZR_WIZ_ask_referenced_instance(const char* path);

// Item numbers of the step's dialog, from the step's first item.
enum ZR_WIZ_eye_step_item {
  ZR_EYE_ITEM_SCOPE = 3,
  ZR_EYE_ITEM_SELECT_PART = 4,
  ZR_EYE_ITEM_PART_NAME = 7,
  ZR_EYE_ITEM_LIST = 8,
  ZR_EYE_ITEM_INFORMATION = 9,
  ZR_EYE_ITEM_PERCENTILE = 10,
  ZR_EYE_ITEM_SELECTION = 11,
  ZR_EYE_ITEM_COUNT = 12,
};
