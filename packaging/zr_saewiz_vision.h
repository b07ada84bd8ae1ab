// The occupant packaging wizard's "Vision - Front View" group and step: the
// windshield geometry picked and the front-view vision features to create
// for the occupant (windshield vision zones, front glazing shade band,
// direct field of view from the windshield; the A-pillar obstruction from
// the occupant alone). Each apply creates the chosen features anew; a dialog
// closed with the options and pick the group last made its features from
// (in this run) does not ask for them again.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/model.h"

namespace Corvane {

class ZR_SAEWIZ_vision_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_vision_group)

 public:
  // Creates the features the step's options choose: those made from the
  // windshield only with objects picked (linked into the work part first),
  // the A-pillar obstruction in any case.
  void apply() override;
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Whether the occupant has an eyellipse (whatever the seat); sets the
  // icon.
  bool isAvailable() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_vision_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_vision_group)

#define ZR_SAEWIZ_VISION_STEP_FIELDS(F, G)                            \
  G(TAG_LIST, WindshieldGeom, 0x40, 0)                                \
  /* The selection collector made from the pick, or NULL_TAG. */      \
  F(TAG, WindCollector, 0x41, 0, askWindCollector, setWindCollector)  \
  F(BOOL, VisZoneOption, 0x3c, 0, askVisZoneOption, setVisZoneOption) \
  F(BOOL, GlazeOption, 0x3d, 0, askGlazeOption, setGlazeOption)       \
  F(BOOL, DFVOption, 0x3e, 0, askDFVOption, setDFVOption)             \
  F(BOOL, APOOption, 0x3f, 0, askAPOOption, setAPOOption)

class ZR_SAEWIZ_vision_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_vision_step)
  ZR_FIELDS(ZR_SAEWIZ_VISION_STEP_FIELDS)

 public:
  int uiMain() override;

  // The picked objects in order: their count and, when there is at least
  // one, a new array in host memory (SM_free) the caller owns; with none
  // `tags` is left as it was.
  virtual void askWindshieldGeom(int* count, tag_t** tags);
  virtual void setWindshieldGeom(int count, const tag_t* tags);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_vision_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_vision_step)

}  // namespace Corvane

// The dialog's callbacks: the post-constructor (options from the defaults
// and an empty pick on the first display of a run or of an edit, the
// step's own otherwise), the destructor (stores the options and the pick,
// the pick as a collector when it changed), the windshield pick's
// selection callback and the value callback of the four boxes ("Create"
// usable exactly when a usable box is on).
void ZR_SAEWIZ_vision_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_vision_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
void ZR_SAEWIZ_vision_step_select_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_vision_step_toggle_cb(MT_dialog_p dialog);
