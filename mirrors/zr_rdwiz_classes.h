// The reflection data wizard's persistent groups and steps: the values each
// group keeps with their accessors, and the factories. The classes register
// under the ZR_RDWIZ schema. What a group does when applied, when it is
// available and what its navigator offers lives in the groups' file; what
// each step shows lives with the step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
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
class ZR_RDWIZ_eye_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_eye_group)
  ZR_RDWIZ_GROUP_BEHAVIOUR
  ZR_RDWIZ_EDIT_ACTION

 public:
  virtual void askEyePoint(tag_t* point);
  virtual void setEyePoint(tag_t point);

  static OM::AttributeId eye_pointAttId;

 private:
  tag_t eye_point;
};

// The target faces and planes with their collector, the glass's index of
// refraction and thickness, and where and which way the thickness goes.
class ZR_RDWIZ_face_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_face_group)
  ZR_RDWIZ_GROUP_BEHAVIOUR
  ZR_RDWIZ_EDIT_ACTION

 public:
  // The count, and with `objects` a new array (host memory) when positive.
  virtual void askFaceObjs(int* count, tag_t** objects);
  virtual void setFaceObjs(int count, tag_t* objects);
  virtual void askFaceCollector(tag_t* collector);
  virtual void setFaceCollector(tag_t collector);
  // Copies as many elements as are stored (none before the first store).
  virtual void askFaceDir(double point[3], double direction[3]);
  virtual void setFaceDir(const double point[3], const double direction[3]);
  virtual void askFaceParameters(double* refractiveIndex, double* thickness);
  virtual void setFaceParameters(double refractiveIndex, double thickness);

  static OM::AttributeId refractive_indexAttId;
  static OM::AttributeId thicknessAttId;
  static OM::AttributeId face_objsAttId;
  static OM::AttributeId face_pntAttId;
  static OM::AttributeId face_normalAttId;
  static OM::AttributeId FaceCollectorAttId;

 private:
  double refractive_index;
  double thickness;
  OM::VarArray face_objs;
  OM::VarArray face_pnt;
  OM::VarArray face_normal;
  tag_t FaceCollector;
};

// The data to reflect with their collector.
class ZR_RDWIZ_data_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_data_group)
  ZR_RDWIZ_GROUP_BEHAVIOUR
  ZR_RDWIZ_EDIT_ACTION

 public:
  virtual void askDataObjs(int* count, tag_t** objects);
  virtual void setDataObjs(int count, tag_t* objects);
  virtual void askDataCollector(tag_t* collector);
  virtual void setDataCollector(tag_t collector);

  static OM::AttributeId data_objsAttId;
  static OM::AttributeId DataCollectorAttId;

 private:
  OM::VarArray data_objs;
  tag_t DataCollector;
};

// The resolution and accuracy, and for each of the four outputs whether it
// is made, its colour and its layer.
class ZR_RDWIZ_display_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_RDWIZ_display_group)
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

  static OM::AttributeId resolutionAttId;
  static OM::AttributeId accuracyAttId;
  static OM::AttributeId RED_colorAttId;
  static OM::AttributeId RED_layerAttId;
  static OM::AttributeId RAD_colorAttId;
  static OM::AttributeId RAD_layerAttId;
  static OM::AttributeId RETC_ColorAttId;
  static OM::AttributeId RETC_LayerAttId;
  static OM::AttributeId RATC_ColorAttId;
  static OM::AttributeId RATC_LayerAttId;
  static OM::AttributeId RED_OnOffAttId;
  static OM::AttributeId RAD_OnOffAttId;
  static OM::AttributeId RETC_OnOffAttId;
  static OM::AttributeId RATC_OnOffAttId;

 private:
  int resolution;
  int accuracy;
  int RED_color;
  int RED_layer;
  int RAD_color;
  int RAD_layer;
  int RETC_Color;
  int RETC_Layer;
  int RATC_Color;
  int RATC_Layer;
  bool RED_OnOff;
  bool RAD_OnOff;
  bool RETC_OnOff;
  bool RATC_OnOff;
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
