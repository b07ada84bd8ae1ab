// The H-point design tool's shoe groups: one class for the passenger's right
// shoe (group 5), second right shoe (6) and the left shoe (7). Each keeps one
// shoe's inputs, checks the ankle angle limit and the heel point's reach,
// answers the navigator for its node and removes its leg.
#pragma once

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/model.h"

namespace Corvane {

// Elements of the shoe group's `Option` attribute.
enum ZR_HPDWIZ_shoe_option {
  ZR_HPDWIZ_SHOE_USE_BOF = 0,         // 1: the BOF geometry is used
  ZR_HPDWIZ_SHOE_HEEL_SOURCE = 1,     // 0 "Face/Curve", 1 "Point", 2 "Dimensions"
  ZR_HPDWIZ_SHOE_POSITION_LEFT = 2,   // group 7: the left shoe is positioned
  ZR_HPDWIZ_SHOE_COPY_RIGHT = 3,      // group 7: copies the right shoe orientation
  ZR_HPDWIZ_SHOE_ADD_SECOND = 4,      // group 6: the second right leg is added
};

// Elements of the shoe group's `Param` attribute.
enum ZR_HPDWIZ_shoe_param {
  ZR_HPDWIZ_SHOE_A48 = 0,    // shoe angle, entered as the floor plane angle
  ZR_HPDWIZ_SHOE_A46 = 1,    // ankle angle (shown only)
  ZR_HPDWIZ_SHOE_FRP_X = 2,  // L98
  ZR_HPDWIZ_SHOE_FRP_Y = 3,
  ZR_HPDWIZ_SHOE_FRP_Z = 4,  // H98
};

#define ZR_HPDWIZ_SHOE_GROUP_FIELDS(F, G)                                        \
  G(TAG_LIST, BOFGeometry, 0x15, 0)                                              \
  G(TAG_LIST, FloorGeometry, 0x16, 0)                                            \
  G(STRINGS, Param, 0x17, 7)                                                     \
  G(INTS, Option, 0x14, 5)                                                       \
  F(TAG, FRP_Point_tag, 0x18, 0, ask_shoe_FRP_Point_tag, set_shoe_FRP_Point_tag) \
  G(TAG, bof_geometry_collector, 0x19, 0)                                        \
  G(TAG, floor_geometry_collector, 0x1a, 0)

class ZR_HPDWIZ_shoe_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_shoe_group)
  ZR_FIELDS(ZR_HPDWIZ_SHOE_GROUP_FIELDS)

 public:
  // The heel and floor steps' check with reporting on (false for a left
  // shoe that copies the right shoe's orientation); sets the current step's
  // check result and status.
  void apply() override;
  // Group 5 for a passenger, group 6 when a second right leg is possible,
  // group 7 in three-dimensional display; each once the step it follows is
  // done. Sets the group's label.
  bool isAvailable() override;

  // Navigator, as the accelerator shoe group's, with this group's keys.
  unsigned int askNumChildNodes() override;
  virtual void askChildObjects(int* count, OM::Object*** objects);
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
  char* askChildNodeIconOfTag(tag_t child);
  char* askChildNodeNameOfTag(tag_t child);
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  WIZ_wiznav_3mb_action_s* askLeafMb3ActionsOfTag(tag_t child);

  // Stored values. Indices outside the attribute's range are ignored.
  virtual void askOption(int index, int* value);
  virtual void setOption(int index, int value);
  virtual void askBOFGeometry(int* count, tag_t** tags);
  virtual void setBOFGeometry(int count, const tag_t* tags);
  virtual void askParamStr(int index, char text[133], double* value);
  virtual void setParamStr(int index, const char* text);
  virtual void askFloorGeometry(int* count, tag_t** tags);
  virtual void setFloorGeometry(int count, const tag_t* tags);
  // The ankle angle limit of 130 degrees; `failed` tells whether it could
  // not be met.
  virtual void CheckAnkleLimit(bool ask, bool* failed);
  // which 0 the BOF geometry (when used), otherwise the floor geometry.
  virtual bool CheckGeomtry(int which, bool report);
  virtual void RemoveLeg();
  virtual void askParam(int index, double* value);
  virtual void setParam(int index, double value);
  // Keeps the heel point within leg reach of the SgRP (passenger only).
  virtual void CheckAHP();
  virtual void setBOFGeometry_collector(tag_t collector);
  virtual void askBOFGeometry_collector(tag_t* collector);
  virtual void setFloorGeometry_collector(tag_t collector);
  virtual void askFloorGeometry_collector(tag_t* collector);

  // 0 the instance matches this shoe, 1 only a rewrite is needed, 2 a value
  // or selection differs (defined with the tool's model update).
  int askChangeStatus();
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_shoe_group)

ZR_DECLARE_GROUP_FACTORY(ZR_HPDWIZ_shoe_group)

}  // namespace Corvane
