// The reflection data wizard's persistent groups and steps: the values each
// group keeps with their accessors, and the factories. The classes register
// under the ZR_RDWIZ schema. What a group does when applied, when it is
// available and what its navigator offers lives in the groups' file; what
// each step shows lives with the step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Group positions of the tree.
enum ZR_RDWIZ_group_index {
  ZR_RDWIZ_WELCOME_GROUP = 0,
  ZR_RDWIZ_EYE_GROUP = 1,
  ZR_RDWIZ_FACE_GROUP = 2,
  ZR_RDWIZ_DATA_GROUP = 3,
  ZR_RDWIZ_DISPLAY_GROUP = 4,
  ZR_RDWIZ_GROUP_COUNT = 5,
};

// The display group's values, in the one order every caller passes them.
struct ZR_RDWIZ_display_s {
  int resolution = 1;  // 0 "Low", 1 "Medium", 2 "High", 3 "Customized"
  int accuracy = 20;
  // Reflected data, refracted data, reflected and refracted trace curves.
  bool create[4] = {false, false, false, false};
  int color[4] = {0, 0, 0, 0};
  int layer[4] = {0, 0, 0, 0};
};
// The four outputs, by their index in ZR_RDWIZ_display_s.
enum ZR_RDWIZ_output {
  ZR_RDWIZ_REFLECT_DATA = 0,
  ZR_RDWIZ_REFRACT_DATA = 1,
  ZR_RDWIZ_REFLECT_TRACE = 2,
  ZR_RDWIZ_REFRACT_TRACE = 3,
};

#define ZR_RDWIZ_GROUP_BEHAVIOUR \
 public:                         \
  void apply() override;         \
  bool isAvailable() override;

#define ZR_RDWIZ_EDIT_ACTION       \
 public:                           \
  int askNumMb3Actions() override; \
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

class ZR_RDWIZ_wel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_wel_group)
  ZR_RDWIZ_GROUP_BEHAVIOUR
};

// The eye point: a point object, 0 while none is chosen.
#define ZR_RDWIZ_EYE_GROUP_FIELDS(F, G) F(TAG, eye_point, 0x1, 0, askEyePoint, setEyePoint)

class ZR_RDWIZ_eye_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_eye_group)
  ZR_FIELDS(ZR_RDWIZ_EYE_GROUP_FIELDS)
  ZR_RDWIZ_GROUP_BEHAVIOUR
  ZR_RDWIZ_EDIT_ACTION
};

// The target faces and planes with their collector, the glass's index of
// refraction and thickness, and where and which way the thickness goes.
// The faces' ask gives the count, and with `tags` a new array (host
// memory) when positive.
#define ZR_RDWIZ_FACE_GROUP_FIELDS(F, G)                                 \
  G(REAL, refractive_index, 0x6, 0)                                      \
  G(REAL, thickness, 0x7, 0)                                             \
  F(TAG_LIST, face_objs, 0x2, 0, askFaceObjs, setFaceObjs)               \
  G(REAL_LIST, face_pnt, 0x4, 0)                                         \
  G(REAL_LIST, face_normal, 0x5, 0)                                      \
  F(TAG, FaceCollector, 0x3, 0, askFaceCollector, setFaceCollector)

class ZR_RDWIZ_face_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_face_group)
  ZR_FIELDS(ZR_RDWIZ_FACE_GROUP_FIELDS)
  ZR_RDWIZ_GROUP_BEHAVIOUR
  ZR_RDWIZ_EDIT_ACTION

 public:
  // Copies as many elements as are stored (none before the first store).
  virtual void askFaceDir(double point[3], double direction[3]);
  virtual void setFaceDir(const double point[3], const double direction[3]);
  virtual void askFaceParameters(double* refractiveIndex, double* thickness);
  virtual void setFaceParameters(double refractiveIndex, double thickness);
};

// The data to reflect with their collector.
#define ZR_RDWIZ_DATA_GROUP_FIELDS(F, G)                         \
  F(TAG_LIST, data_objs, 0x8, 0, askDataObjs, setDataObjs)       \
  F(TAG, DataCollector, 0x9, 0, askDataCollector, setDataCollector)

class ZR_RDWIZ_data_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_data_group)
  ZR_FIELDS(ZR_RDWIZ_DATA_GROUP_FIELDS)
  ZR_RDWIZ_GROUP_BEHAVIOUR
  ZR_RDWIZ_EDIT_ACTION
};

// The resolution and accuracy, and for each of the four outputs whether it
// is made, its colour and its layer.
#define ZR_RDWIZ_DISPLAY_GROUP_FIELDS(F, G) \
  G(INT, resolution, 0xa, 0)                 \
  G(INT, accuracy, 0xb, 0)                   \
  G(INT, RED_color, 0xd, 0)                  \
  G(INT, RED_layer, 0xe, 0)                  \
  G(INT, RAD_color, 0x10, 0)                 \
  G(INT, RAD_layer, 0x11, 0)                 \
  G(INT, RETC_Color, 0x13, 0)                \
  G(INT, RETC_Layer, 0x14, 0)                \
  G(INT, RATC_Color, 0x16, 0)                \
  G(INT, RATC_Layer, 0x17, 0)                \
  G(BOOL, RED_OnOff, 0xc, 0)                 \
  G(BOOL, RAD_OnOff, 0xf, 0)                 \
  G(BOOL, RETC_OnOff, 0x12, 0)               \
  G(BOOL, RATC_OnOff, 0x15, 0)

class ZR_RDWIZ_display_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_display_group)
  ZR_FIELDS(ZR_RDWIZ_DISPLAY_GROUP_FIELDS)
  ZR_RDWIZ_GROUP_BEHAVIOUR
  ZR_RDWIZ_EDIT_ACTION

 public:
  // The fourteen values in the display order: resolution, accuracy, then
  // per output (reflected data, refracted data, reflected trace curves,
  // refracted trace curves) the flag, the colour and the layer.
  virtual void askDisplayParameters(int* resolution, int* accuracy, bool* redOn, int* redColor, int* redLayer,
                                    bool* radOn, int* radColor, int* radLayer, bool* retcOn, int* retcColor,
                                    int* retcLayer, bool* ratcOn, int* ratcColor, int* ratcLayer);
  virtual void setDisplayParameters(int resolution, int accuracy, bool redOn, int redColor, int redLayer,
                                    bool radOn, int radColor, int radLayer, bool retcOn, int retcColor,
                                    int retcLayer, bool ratcOn, int ratcColor, int ratcLayer);
  // The same values as one record.
  ZR_RDWIZ_display_s askDisplay();
  void setDisplay(const ZR_RDWIZ_display_s& display);
};

#undef ZR_RDWIZ_GROUP_BEHAVIOUR
#undef ZR_RDWIZ_EDIT_ACTION

#define ZR_RDWIZ_DECLARE_STEP(Step)        \
  class Step : public ZR_WIZ_design_step { \
    ZR_PERSISTENT_CLASS(Step)              \
                                           \
   public:                                 \
    int uiMain() override;                 \
  };

ZR_RDWIZ_DECLARE_STEP(ZR_RDWIZ_welcome_step)
ZR_RDWIZ_DECLARE_STEP(ZR_RDWIZ_eye_step)
ZR_RDWIZ_DECLARE_STEP(ZR_RDWIZ_face_step)
ZR_RDWIZ_DECLARE_STEP(ZR_RDWIZ_data_step)
ZR_RDWIZ_DECLARE_STEP(ZR_RDWIZ_display_step)

#undef ZR_RDWIZ_DECLARE_STEP

#define ZR_RDWIZ_GROUP_GLOBALS(Group) \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)  \
  ZR_DECLARE_GROUP_FACTORY(Group)
ZR_RDWIZ_GROUP_GLOBALS(ZR_RDWIZ_wel_group)
ZR_RDWIZ_GROUP_GLOBALS(ZR_RDWIZ_eye_group)
ZR_RDWIZ_GROUP_GLOBALS(ZR_RDWIZ_face_group)
ZR_RDWIZ_GROUP_GLOBALS(ZR_RDWIZ_data_group)
ZR_RDWIZ_GROUP_GLOBALS(ZR_RDWIZ_display_group)
#undef ZR_RDWIZ_GROUP_GLOBALS

#define ZR_RDWIZ_STEP_GLOBALS(Step) \
  ZR_PERSISTENT_CLASS_GLOBALS(Step) \
  ZR_DECLARE_STEP_FACTORY(Step)
ZR_RDWIZ_STEP_GLOBALS(ZR_RDWIZ_welcome_step)
ZR_RDWIZ_STEP_GLOBALS(ZR_RDWIZ_eye_step)
ZR_RDWIZ_STEP_GLOBALS(ZR_RDWIZ_face_step)
ZR_RDWIZ_STEP_GLOBALS(ZR_RDWIZ_data_step)
ZR_RDWIZ_STEP_GLOBALS(ZR_RDWIZ_display_step)
#undef ZR_RDWIZ_STEP_GLOBALS

}  // namespace Corvane
