// The occupant packaging wizard's "Eye Position" group and step: the
// eyellipse edition and percentile of the driver, written as the occupant's
// eyellipse and EEC vision points children, with the two step markers the
// group lists as its navigator children.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

class ZR_SAEWIZ_eye_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_eye_group)

 public:
  // Writes the eyellipse and the EEC vision points from the step's choice,
  // every time; the step counts as visited and valid.
  void apply() override;
  // The step markers of the occupant, made when missing: the EEC vision
  // points marker first, then the eyellipse marker. The array is host
  // memory (SM_free).
  virtual void askChildObjects(int* count, tag_t** objects);
  // Two while the group is available, else none.
  unsigned int askNumChildNodes() override;
  // One "Edit" action on the group node and on each child node.
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // Icon and name of a child node (new host texts, null for another tag);
  // by the navigator's child index and by the marker's tag.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeIconOfTag(tag_t child);
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  // The driver's seat once the occupant has a steering wheel.
  bool isAvailable() override;
  char* askChildNodeName(unsigned int index) override;
  char* askChildNodeNameOfTag(tag_t child);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_eye_group)
ZR_DECLARE_GROUP_FACTORY(ZR_SAEWIZ_eye_group)

#define ZR_SAEWIZ_EYE_STEP_FIELDS(F, G)                                       \
  /* The edition: 0 "J941 Sep 2002", 1 "J941 Jun 1997", 2 "J941 Oct 1985". */ \
  F(INT, EyeStandard, 0x9, 0, askEyeStandard, setEyeStandard)                 \
  /* 0 the 95% eyellipse alone, 5 the 95% and 99% eyellipses. */              \
  F(INT, EyePercent, 0xa, 0, askEyePercent, setEyePercent)

class ZR_SAEWIZ_eye_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SAEWIZ_eye_step)
  ZR_FIELDS(ZR_SAEWIZ_EYE_STEP_FIELDS)

 public:
  int uiMain() override;
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_SAEWIZ_eye_step)
ZR_DECLARE_STEP_FACTORY(ZR_SAEWIZ_eye_step)

}  // namespace Corvane

// The group's navigator icon: "check_sc" once the occupant has an eyellipse
// or EEC vision points child, else "checkbox_unchecked_sc" when the step has
// been visited, else "questionmark_sc".
void ZR_SAEWIZ_update_eye_icon(Corvane::ZR_SAEWIZ_eye_group* group);
// The step dialog's opening and closing handlers; `client` is the step.
void ZR_SAEWIZ_eye_step_construct_cb(MT_dialog_p dialog, void* client);
void ZR_SAEWIZ_eye_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t info);
