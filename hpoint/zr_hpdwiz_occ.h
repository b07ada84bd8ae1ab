// The H-point design tool's accelerator shoe group (group 4, driver only):
// its stored inputs, the computations that place the heel point on pedal and
// floor, derive A47 and the plan-view angle from the pedal and keep the SgRP
// on its curve, and its navigator node.
#pragma once

#include <vector>

#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"
#include "host/model.h"

struct ZR_HPDWIZ_nav_action_data;

namespace Corvane {

class ZR_HPDWIZ_app;


// Elements of the group's `Option` attribute.
enum ZR_HPDWIZ_occ_option {
  ZR_HPDWIZ_OCC_POSITION_METHOD = 0,  // 0 by targets, 1 by SgRP (reverse engineering)
  ZR_HPDWIZ_OCC_USE_PEDAL = 1,        // 1: the accelerator pedal geometry is used
  ZR_HPDWIZ_OCC_HEEL_SOURCE = 2,      // 0 "Face/Curve", 1 "Point", 2 "Dimensions"
  ZR_HPDWIZ_OCC_CLEAR_INTERFERENCE = 3,
  ZR_HPDWIZ_OCC_LOCK_TYPE = 4,        // 0 "A46 & H30", 1 "A47 & H30", 2 "A46 & A47", 3 "H30 only(A47 = alpha)"
  ZR_HPDWIZ_OCC_DEVIATE = 5,          // 1: deviate from the recommended foot position
  ZR_HPDWIZ_OCC_PV_BY_PEDAL = 6,      // 1: plan-view angle defined by the pedal geometry
};

// Elements of the group's `Param` attribute (texts of numbers or expressions).
enum ZR_HPDWIZ_occ_param {
  ZR_HPDWIZ_OCC_A47 = 0,        // pedal plane angle
  ZR_HPDWIZ_OCC_PV_ANGLE = 1,   // plan-view angle
  ZR_HPDWIZ_OCC_A46 = 2,        // ankle angle
  ZR_HPDWIZ_OCC_AHP_Y = 3,      // W8
  ZR_HPDWIZ_OCC_AHP_X = 4,      // L8
  ZR_HPDWIZ_OCC_AHP_Z = 5,      // H8
  ZR_HPDWIZ_OCC_PW14 = 6,       // AHP-to-PRP lateral offset
};

#define ZR_HPDWIZ_OCC_GROUP_FIELDS(F, G)                                                            \
  G(STRINGS, Param, 0xc, 8)                                                                         \
  G(TAG_LIST, PedalGeometry, 0xe, 0)                                                                \
  G(TAG_LIST, FloorGeometry, 0xf, 0)                                                                \
  G(STRING, adjust_variable, 0x11, 0)                                                               \
  G(INTS, Option, 0xb, 7)                                                                           \
  F(TAG, AHP_Point_tag, 0xd, 0, ask_AHP_Point_tag, set_AHP_Point_tag)                               \
  F(INT, variable, 0x10, 0, askVariableKind, setVariableKind)                                       \
  F(TAG, pedal_geometry_collector, 0x12, 0, askPedalGeometry_collector, setPedalGeometry_collector) \
  F(TAG, floor_geometry_collector, 0x13, 0, askFloorGeometry_collector, setFloorGeometry_collector)

class ZR_HPDWIZ_occ_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_HPDWIZ_occ_group)
  ZR_FIELDS(ZR_HPDWIZ_OCC_GROUP_FIELDS)

 public:
  // Checks the current step (0, 1 or 2) with reporting on and sets its
  // status and check result; on any other step only clears the status area.
  void apply() override;
  // Driver only: by targets once the targets step is done, by SgRP once
  // the pre-SgRP step is done.
  bool isAvailable() override;

  // Navigator: the children are the step objects of the rule instance
  // ("Occ_pedal", "Occ_floor", "Occ_lock"); the host navigator asks by
  // child index, which maps to the objects of askChildObjects.
  unsigned int askNumChildNodes() override;
  virtual void askChildObjects(int* count, OM::Object*** objects);
  // Icon and name of child `index`: new strings of 133 characters (SM_free;
  // the navigator frees what it is given), null when none.
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeName(unsigned int index) override;
  // The same answers for a child given by its tag.
  char* askChildNodeIconOfTag(tag_t child);
  char* askChildNodeNameOfTag(tag_t child);
  // One "Show"/"Hide" action on the group node (right or centre leg).
  int askNumMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;
  // One "Edit" action on a child node (persistent memory, with its record).
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  WIZ_wiznav_3mb_action_s* askLeafMb3ActionsOfTag(tag_t child);

  // Stored values. Indices outside the attribute's range are ignored.
  virtual void askOption(int index, int* value);
  virtual void setOption(int index, int value);
  // The count, and, when `tags` is not null and the count positive, a new
  // array (SM_free) of the tags.
  virtual void askPedalGeometry(int* count, tag_t** tags);
  virtual void setPedalGeometry(int count, const tag_t* tags);
  // The text (at most 132 characters) and its value (0 when it does not
  // evaluate; no error dialog).
  virtual void askParamStr(int index, char text[133], double* value);
  virtual void setParamStr(int index, const char* text);
  virtual void askFloorGeometry(int* count, tag_t** tags);
  virtual void setFloorGeometry(int count, const tag_t* tags);

  // Computations. InitLocation: 0, or -1 / -2 when the pedal gives no PRP
  // (nothing is stored then).
  virtual int InitLocation();
  virtual void UpdateSgrp(bool useRuleOffset);
  virtual void UpdatePVAngle();
  // which 0 the pedal geometry, otherwise the floor geometry.
  virtual bool CheckGeomtry(int which, bool report);

  virtual void askParam(int index, double* value);
  // Stores "%f" only when the value differs from the current one by more
  // than 1e-10, so that an expression text stays an expression.
  virtual void setParam(int index, double value);
  // The stored text itself, not a copy.
  virtual void askAdjustVariable(char** text);
  virtual void setAdjustVariable(const char* text);

  // The most passes the fixed-point loops of the heel point and SgRP make
  // before they keep the last value.
  static constexpr int kMaxPasses = 100;


 private:
  // The PRP and A47 from the pedal geometry: 0, -1 no pedal geometry, -2
  // the pedal does not combine into one curve.
  int AskInitPrp(double prp[3], double* a47, bool report);
  void GetFinalAHP(const double sgrp[3], double ahp[3], double* a47);
  void AskSgrpFromAhp(const double ahp[3], double a47, double pv, double dy, int vehicleClass, int ratio,
                      double sgrp[3]);
};

ZR_PERSISTENT_CLASS_GLOBALS(ZR_HPDWIZ_occ_group)

ZR_DECLARE_GROUP_FACTORY(ZR_HPDWIZ_occ_group)

// Shared with the shoe groups.

// The step objects of the rule instance by their keys: tag and existence.
void ZR_HPDWIZ_step_objects(ZR_HPDWIZ_app* app, int count, const char* const* keys, tag_t* tags, bool* exists);
// The "Edit" action of a child node: group `groupNumber`, the step whose
// object is the child (0 when none). One action, persistent memory.
WIZ_wiznav_3mb_action_s* ZR_HPDWIZ_edit_child_action(int groupNumber, int count, const tag_t* tags,
                                                     const bool* exists, tag_t child);
// The application's current group and step indices.
void ZR_HPDWIZ_current_position(ZR_HPDWIZ_app* app, int* group, int* step);
// The record of a leg action of a group node: target group and step (a
// negative group: the current group and step), the node's group, the
// action's index and the leg.
ZR_HPDWIZ_nav_action_data* ZR_HPDWIZ_leg_action_data(ZR_HPDWIZ_app* app, int targetGroup, int targetStep,
                                                     int nodeGroup, int action, int leg);
// The accelerator shoe group's navigator children (step objects), in order.
std::vector<tag_t> ZR_HPDWIZ_occ_child_tags(ZR_HPDWIZ_occ_group* group);

// Geometry made ready for the host's H-point functions: objects of other
// parts extracted into the work part (with `extract`), then mapped from
// absolute coordinates into the vehicle coordinate system unless it is the
// identity. Null tags are left out. Call inside an undo mark: the copies are
// new objects.
std::vector<tag_t> ZR_HPDWIZ_prepare_geometry(int count, const tag_t* tags, bool extract, const double origin[3],
                                              const double matrix[9]);

// Runs a fixed-point pass until the heel point moves by no more than 1e-4
// or `maxPasses` passes were made; the heel point keeps the last pass's
// value. Returns the number of passes made.
typedef void (*ZR_HPDWIZ_pass_f)(double ahp[3], void* client);
int ZR_HPDWIZ_iterate_heel_point(double ahp[3], int maxPasses, ZR_HPDWIZ_pass_f pass, void* client);

}  // namespace Corvane
