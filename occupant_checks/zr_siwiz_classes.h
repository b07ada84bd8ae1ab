// The stone impingement wizard's persistent groups and steps: their
// registration under the ZR_SIWIZ schema, the values each group stores with
// its accessors, and their factories. What each step shows and checks lives
// with the step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Declares what every group of the wizard has besides its values: its
// apply, its availability and the navigator's "Edit" action.
#define ZR_SIWIZ_GROUP_BEHAVIOUR                     \
 public:                                             \
  void apply() override;                             \
  bool isAvailable() override;                       \
  int askNumMb3Actions() override;                   \
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

#define ZR_SIWIZ_DECLARE_FACTORIES(Group) \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)      \
  ZR_DECLARE_GROUP_FACTORY(Group)

// The welcome group: nothing stored; applying it marks its step done.
class ZR_SIWIZ_wel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SIWIZ_wel_group)
  ZR_SIWIZ_GROUP_BEHAVIOUR
};
ZR_SIWIZ_DECLARE_FACTORIES(ZR_SIWIZ_wel_group)

// Tyre data by index: 0 free tire diameter D, 1 static load radius R, 2
// tire patch width P, 3 full tread width W, 4 ground height (Z of the
// ground with one passenger, vehicle coordinates); the axle centre-line
// point as the host gives it, and the picked point object or none.
#define ZR_SIWIZ_TIRE_GROUP_FIELDS(F, G)                                \
  G(REALS, tire_data, 0x2, kTireDataCount)                              \
  F(REALS, center_point, 0x3, 3, askCenterPoint, setCenterPoint)        \
  F(TAG, CenterPointID, 0x4, 0, askCenterPointID, setCenterPointID)

class ZR_SIWIZ_tire_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SIWIZ_tire_group)

 public:
  static constexpr int kTireDataCount = 5;
  ZR_FIELDS(ZR_SIWIZ_TIRE_GROUP_FIELDS)
  ZR_SIWIZ_GROUP_BEHAVIOUR

 public:
  // Indices above 4 (and below 0) are ignored.
  virtual void askTireData(int index, double* value);
  virtual void setTireData(int index, double value);
};
ZR_SIWIZ_DECLARE_FACTORIES(ZR_SIWIZ_tire_group)

// The body faces and their smart collector (or none).
#define ZR_SIWIZ_BDFACE_GROUP_FIELDS(F, G) \
  G(TAG_LIST, bdFaces, 0x5, 0)              \
  F(TAG, bdFaceCollector, 0x6, 0, askbdFaceCollector, setbdFaceCollector)

class ZR_SIWIZ_bdface_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SIWIZ_bdface_group)
  ZR_FIELDS(ZR_SIWIZ_BDFACE_GROUP_FIELDS)
  ZR_SIWIZ_GROUP_BEHAVIOUR

 public:
  // The count, and with `tags` a copy of the faces (host memory, SM_free;
  // null for none). A null `tags` asks the count only.
  virtual void askbdFaces(int* count, tag_t** tags);
  virtual void setbdFaces(int count, const tag_t* tags);
};
ZR_SIWIZ_DECLARE_FACTORIES(ZR_SIWIZ_bdface_group)

// The blocking options (0 show the blocked region, 1 display the contour on
// the blocking faces), the contour angle in degrees, the blocking faces and
// their smart collector (or none).
#define ZR_SIWIZ_BKFACE_GROUP_FIELDS(F, G)                          \
  F(REAL, ContourAngle, 0x8, 0, askContourAngle, setContourAngle)   \
  G(TAG_LIST, bkFaces, 0x9, 0)                                      \
  G(INTS, BlockOptions, 0x7, 2)                                     \
  F(TAG, bkFaceCollector, 0xa, 0, askbkFaceCollector, setbkFaceCollector)

class ZR_SIWIZ_bkface_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SIWIZ_bkface_group)
  ZR_FIELDS(ZR_SIWIZ_BKFACE_GROUP_FIELDS)
  ZR_SIWIZ_GROUP_BEHAVIOUR

 public:
  // Indices other than 0 and 1 are ignored.
  virtual void askBlockOptions(int index, int* value);
  virtual void setBlockOptions(int index, int value);
  virtual void askbkFaces(int* count, tag_t** tags);
  virtual void setbkFaces(int count, const tag_t* tags);
};
ZR_SIWIZ_DECLARE_FACTORIES(ZR_SIWIZ_bkface_group)

// The output options: 1 (0 use the minimum length, 1 stone paths, 2 outer
// tyre curves), the minimum length, 2 (0 colour the interval areas, 1
// crosshatch them), the interval colours, and the angles (0 start, 1 end,
// 2 increment, whole degrees).
#define ZR_SIWIZ_DISPLAY_GROUP_FIELDS(F, G)              \
  F(REAL, Min_len, 0xc, 0, askMinLen, setMinLen)         \
  G(INT_LIST, color_array, 0xf, 0)                       \
  G(INTS, output_option1, 0xb, 3)                        \
  G(INTS, output_option2, 0xd, 2)                        \
  G(INTS, angle_array, 0xe, 3)

class ZR_SIWIZ_display_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_SIWIZ_display_group)
  ZR_FIELDS(ZR_SIWIZ_DISPLAY_GROUP_FIELDS)
  ZR_SIWIZ_GROUP_BEHAVIOUR

 public:
  virtual void askOption1(int index, int* value);
  virtual void setOption1(int index, int value);
  virtual void askOption2(int index, int* value);
  virtual void setOption2(int index, int value);
  // The colours (host memory, SM_free; null for none).
  virtual void askColor(int* count, int** colors);
  // A negative count is ignored.
  virtual void setColor(int count, const int* colors);
  virtual void askAngle(int index, int* value);
  virtual void setAngle(int index, int value);
};
ZR_SIWIZ_DECLARE_FACTORIES(ZR_SIWIZ_display_group)

#undef ZR_SIWIZ_GROUP_BEHAVIOUR
#undef ZR_SIWIZ_DECLARE_FACTORIES

// The steps. Every step but the welcome step checks its group's stored
// values: on a failure it shows the message itself; it stores its answer as
// the step's check result and returns it.
class ZR_SIWIZ_welcome_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_SIWIZ_welcome_step)

 public:
  int uiMain() override;
};

#define ZR_SIWIZ_DECLARE_INPUT_STEP(Step)  \
  class Step : public ZR_WIZ_design_step { \
    ZR_PERSISTENT_CLASS(Step)              \
                                           \
   public:                                 \
    int uiMain() override;                 \
    virtual bool check_input();            \
  };

ZR_SIWIZ_DECLARE_INPUT_STEP(ZR_SIWIZ_tire_step)
ZR_SIWIZ_DECLARE_INPUT_STEP(ZR_SIWIZ_bdface_step)
ZR_SIWIZ_DECLARE_INPUT_STEP(ZR_SIWIZ_bkface_step)
ZR_SIWIZ_DECLARE_INPUT_STEP(ZR_SIWIZ_option1_step)
ZR_SIWIZ_DECLARE_INPUT_STEP(ZR_SIWIZ_option2_step)

#undef ZR_SIWIZ_DECLARE_INPUT_STEP

#define ZR_SIWIZ_DECLARE_STEP_FACTORY(Step) \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)         \
  ZR_DECLARE_STEP_FACTORY(Step)

ZR_SIWIZ_DECLARE_STEP_FACTORY(ZR_SIWIZ_welcome_step)
ZR_SIWIZ_DECLARE_STEP_FACTORY(ZR_SIWIZ_tire_step)
ZR_SIWIZ_DECLARE_STEP_FACTORY(ZR_SIWIZ_bdface_step)
ZR_SIWIZ_DECLARE_STEP_FACTORY(ZR_SIWIZ_bkface_step)
ZR_SIWIZ_DECLARE_STEP_FACTORY(ZR_SIWIZ_option1_step)
ZR_SIWIZ_DECLARE_STEP_FACTORY(ZR_SIWIZ_option2_step)

#undef ZR_SIWIZ_DECLARE_STEP_FACTORY

}  // namespace Corvane
