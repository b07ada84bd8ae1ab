// The instrument panel visibility wizard's persistent groups and steps:
// their stored values with the accessors and their factories. The classes
// register under the ZR_IPVWIZ schema. What a group does when applied, when
// it is available and what its navigator offers lives with the group's
// steps; what each step shows and checks lives with the step's dialog.
#pragma once

#include "foundation/zr_wiz_design_step.h"
#include "foundation/zr_wiz_eye_step_definitions.h"
#include "foundation/zr_wiz_fields.h"
#include "foundation/zr_wiz_step_group.h"

namespace Corvane {

// Group positions of the tree (the index is how the wizard finds a group).
enum ZR_IPVWIZ_group_index {
  ZR_IPVWIZ_WELCOME_GROUP = 0,
  ZR_IPVWIZ_ELLIPSE_GROUP = 1,
  ZR_IPVWIZ_IP_GROUP = 2,
  ZR_IPVWIZ_SW_GROUP = 3,
  ZR_IPVWIZ_ANALYSIS_GROUP = 4,
  ZR_IPVWIZ_SSL_GROUP = 5,
  ZR_IPVWIZ_DISPLAY_GROUP = 6,
  ZR_IPVWIZ_GROUP_COUNT = 7,
};

// Steps of the steering-wheel group, by index.
enum ZR_IPVWIZ_sw_step_index {
  ZR_IPVWIZ_SW_TYPE_STEP = 0,
  ZR_IPVWIZ_SW_OUTER_RIM_STEP = 1,
  ZR_IPVWIZ_SW_INNER_RIM_STEP = 2,
  ZR_IPVWIZ_SW_SECTION_STEP = 3,
  ZR_IPVWIZ_SW_CENTER_STEP = 4,
  ZR_IPVWIZ_SW_HUB_STEP = 5,
  ZR_IPVWIZ_SW_SEETHRU_STEP = 6,
  ZR_IPVWIZ_SW_SOLID_RIM_STEP = 7,
  ZR_IPVWIZ_SW_SOLID_HUB_STEP = 8,
  ZR_IPVWIZ_SW_STEP_COUNT = 9,
};

// How the instrument panel is given.
enum IP_Option_t { IP_OPTION_PLANE = 0, IP_OPTION_FACES = 1 };

// How the steering wheel is given (the group's model type).
enum ZR_IPVWIZ_sw_model_t { ZR_IPVWIZ_SW_CURVES = 0, ZR_IPVWIZ_SW_SOLIDS = 1 };

// The part of the wheel a graphics array holds; a graphic step's type is
// its step index minus 1.
enum SW_GraphicType_t {
  SW_OUTER_RIM = 0,
  SW_INNER_RIM = 1,
  SW_RIM_SECTION = 2,
  SW_CENTER_POINT = 3,
  SW_HUB_CURVES = 4,
  SW_SEETHRU_HOLES = 5,
  SW_SOLID_RIM = 6,
  SW_SOLID_HUB = 7,
  SW_GRAPHIC_TYPE_COUNT = 8,
};

// The kind of obstruction analysis (the analysis group's option).
enum ZR_IPVWIZ_analysis_t { ZR_IPVWIZ_ANALYSIS_WHEEL = 0, ZR_IPVWIZ_ANALYSIS_SWITCHES = 1, ZR_IPVWIZ_ANALYSIS_COMBINED = 2 };

// How the smart switches and levers are given, and the kind of geometry a
// smart switch/lever array holds.
enum SSL_Option_t { SSL_OPTION_PLANAR_CURVES = 0, SSL_OPTION_CURVES_ON_FACE = 1, SSL_OPTION_SOLIDS = 2 };
enum SSL_GraphicType_t {
  SSL_PLANAR_CURVES = 0,
  SSL_FACES = 1,
  SSL_FACE_CURVES = 2,
  SSL_BODIES = 3,
  SSL_GRAPHIC_TYPE_COUNT = 4,
};

// The four outputs of the display group.
constexpr int ZR_IPVWIZ_OUTPUT_COUNT = 4;

// The host errors of a graphic type outside its range: of the steering
// wheel's arrays and of the smart switches' and levers'.
constexpr int ZR_IPVWIZ_BAD_GRAPHIC_TYPE = 3770902;
constexpr int ZR_IPVWIZ_BAD_SSL_GRAPHIC_TYPE = 3770901;

#define ZR_IPVWIZ_GROUP_BEHAVIOUR \
 public:                          \
  void apply() override;          \
  bool isAvailable() override;

#define ZR_IPVWIZ_EDIT_ACTION      \
 public:                           \
  int askNumMb3Actions() override; \
  WIZ_wiznav_3mb_action_s* askMb3Actions() override;

class ZR_IPVWIZ_wel_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_wel_group)
  ZR_IPVWIZ_GROUP_BEHAVIOUR
};

class ZR_IPVWIZ_elp_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_elp_group)
  ZR_IPVWIZ_GROUP_BEHAVIOUR
  ZR_IPVWIZ_EDIT_ACTION
};

// The instrument panel: a plane (with whether the wizard made it) or faces
// with their collector.
// askIPGraphics gives the count, and with `faces` a new array (host memory)
// when there are any.
#define ZR_IPVWIZ_IP_GROUP_FIELDS(F, G)                         \
  F(TAG_LIST, IPGraphics, 0x3, 0, askIPGraphics, setIPGraphics) \
  G(INT, IPOption, 0x2, 0)                                      \
  F(TAG, IPCollector, 0x4, 0, askIPCollector, setIPCollector)   \
  F(TAG, IPplane, 0x6, 0, askIPplane, setIPplane)               \
  F(BOOL, DefineTemp, 0x5, 0, askDefineTemp, setDefineTemp)

class ZR_IPVWIZ_ip_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_ip_group)
  ZR_FIELDS(ZR_IPVWIZ_IP_GROUP_FIELDS)
  ZR_IPVWIZ_GROUP_BEHAVIOUR
  ZR_IPVWIZ_EDIT_ACTION

 public:
  virtual void askIPOption(IP_Option_t* option);
  virtual void setIPOption(IP_Option_t option);
  virtual void addIPGraphics(int count, tag_t* faces);
};

// The steering wheel: its model type, the eight graphics arrays by
// SW_GraphicType_t and the collectors of the five curve selections.
#define ZR_IPVWIZ_SW_GROUP_FIELDS(F, G)                                         \
  G(TAG_LIST, SolidRimGraphics, 0x8, 0)                                         \
  G(TAG_LIST, SolidHubGraphics, 0x9, 0)                                         \
  G(TAG_LIST, OuterRimGraphics, 0xa, 0)                                         \
  G(TAG_LIST, InnerRimGraphics, 0x10, 0)                                        \
  G(TAG_LIST, RimSecGraphic, 0x11, 0)                                           \
  G(TAG_LIST, HubGraphics, 0x12, 0)                                             \
  G(TAG_LIST, CenterPnt, 0x13, 0)                                               \
  G(TAG_LIST, SeeThrHoles, 0x14, 0)                                             \
  F(INT, SwModelType, 0x7, 0, askModelType, setModelType)                       \
  F(TAG, OuterRimCollector, 0xb, 0, askOuterRimCollector, setOuterRimCollector) \
  F(TAG, InnerRimCollector, 0xc, 0, askInnerRimCollector, setInnerRimCollector) \
  F(TAG, SectionCollector, 0xd, 0, askSectionCollector, setSectionCollector)    \
  F(TAG, HubCollector, 0xe, 0, askHubCollector, setHubCollector)                \
  F(TAG, SeeThruCollector, 0xf, 0, askSeeThruCollector, setSeeThruCollector)

class ZR_IPVWIZ_sw_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_sw_group)
  ZR_FIELDS(ZR_IPVWIZ_SW_GROUP_FIELDS)
  ZR_IPVWIZ_GROUP_BEHAVIOUR

 public:
  // All eight arrays in one new array (host memory), outer rim, inner rim,
  // rim section, hub curves, centre point, see-through holes, solid rim,
  // solid hub; 0 and null when all are empty.
  virtual void askAllGraphics(int* count, tag_t** tags);
  // Whether the object is in any of the arrays (never for tag 0).
  virtual bool Isselected(tag_t object);
  // A type outside 0 to 7 raises the host error ZR_IPVWIZ_BAD_GRAPHIC_TYPE.
  virtual void askSWGraphics(SW_GraphicType_t type, int* count, tag_t** tags);
  virtual void setSWGraphics(SW_GraphicType_t type, int count, tag_t* tags);
  virtual void addSWGraphics(SW_GraphicType_t type, int count, tag_t* tags);
  // Sets the shared selection's filter and the prompt for the type.
  virtual void UpdateFilter(SW_GraphicType_t type);

  // Navigator: one child node per defined part of the wheel of the model
  // type (the object of the part's first tag) and the work part last, the
  // "Model Type" node. The host navigator asks by child index.
  unsigned int askNumChildNodes() override;
  // The children's tags, a new array (host memory) when there are any.
  virtual void askChildObjects(int* count, tag_t** objects);
  // Name and icon of a child: new strings of ZR_IPVWIZ_TEXT_SIZE (host
  // memory the navigator frees).
  char* askChildNodeName(unsigned int index) override;
  const char* askChildNodeIcon(unsigned int index) override;
  char* askChildNodeNameOfTag(tag_t child);
  char* askChildNodeIconOfTag(tag_t child);
  // One "Edit" action on every child node, jumping to the child's step.
  int askNumLeafMb3Actions() override;
  WIZ_wiznav_3mb_action_s* askLeafMb3Actions(unsigned int index) override;
  WIZ_wiznav_3mb_action_s* askLeafMb3ActionsOfTag(tag_t child);
};

// The kind of obstruction analysis (ZR_IPVWIZ_analysis_t).
#define ZR_IPVWIZ_ANALYSIS_GROUP_FIELDS(F, G)                           \
  F(INT, AnalysisOption, 0x15, 0, askAnalysisOption, setAnalysisOption)

class ZR_IPVWIZ_analysis_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_analysis_group)
  ZR_FIELDS(ZR_IPVWIZ_ANALYSIS_GROUP_FIELDS)
  ZR_IPVWIZ_GROUP_BEHAVIOUR
  ZR_IPVWIZ_EDIT_ACTION
};

// The smart switches and levers: the definition method, the four geometry
// arrays by SSL_GraphicType_t, the face curves are picked on and the
// collector of the planar curves.
#define ZR_IPVWIZ_SSL_GROUP_FIELDS(F, G)                          \
  G(TAG_LIST, SSLCurveGraphics, 0x17, 0)                          \
  G(TAG_LIST, SSLFaceCurveGraphics, 0x18, 0)                      \
  G(TAG_LIST, SSLFaceGraphics, 0x19, 0)                           \
  G(TAG_LIST, SSLBodyGraphics, 0x1a, 0)                           \
  G(INT_LIST, SSLBreakIdx, 0x1b, 0)                               \
  G(INT, SSLOption, 0x16, 0)                                      \
  F(TAG, CurrentFace, 0x1c, 0, askCurrentFace, setCurrentFace)    \
  F(TAG, SSLCollector, 0x1d, 0, askSSLCollector, setSSLCollector)

class ZR_IPVWIZ_ssl_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_ssl_group)
  ZR_FIELDS(ZR_IPVWIZ_SSL_GROUP_FIELDS)
  ZR_IPVWIZ_GROUP_BEHAVIOUR
  ZR_IPVWIZ_EDIT_ACTION

 public:
  virtual void askSSLOption(SSL_Option_t* option);
  virtual void setSSLOption(SSL_Option_t option);
  // As the steering wheel's graphics: a type outside 0 to 3 raises the
  // host error ZR_IPVWIZ_BAD_SSL_GRAPHIC_TYPE.
  virtual void askSSLGraphics(SSL_GraphicType_t type, int* count, tag_t** tags);
  virtual void setSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags);
  virtual void addSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags);
  // Kept for the stored format; it reads nothing.
  virtual void AskBreakIdx(tag_t object, int* index);
  // Keeps, in their order, the stored tags that are not among the given.
  virtual void removeSSLGraphics(SSL_GraphicType_t type, int count, tag_t* tags);
};

// Whether each of the four outputs is saved, its layer and its colour.
#define ZR_IPVWIZ_DISPLAY_GROUP_FIELDS(F, G) \
  G(INT_LIST, DisplayOutput_OnOff, 0x1e, 0)  \
  G(INT_LIST, DisplayOutput_Layer, 0x1f, 0)  \
  G(INT_LIST, DisplayOutput_Color, 0x20, 0)

class ZR_IPVWIZ_display_group : public ZR_WIZ_step_group {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_display_group)
  ZR_FIELDS(ZR_IPVWIZ_DISPLAY_GROUP_FIELDS)
  ZR_IPVWIZ_GROUP_BEHAVIOUR
  ZR_IPVWIZ_EDIT_ACTION

 public:
  // Each out argument may be null; every value is -1 while the arrays do
  // not hold the output.
  virtual void askDisplayOptions(int output, int* onoff, int* layer, int* colour);
  // The first store sizes the arrays to the four outputs; an on/off or a
  // colour below 0 is not stored, the layer always is.
  virtual void setDisplayOptions(int output, int onoff, int layer, int colour);
};

#undef ZR_IPVWIZ_GROUP_BEHAVIOUR
#undef ZR_IPVWIZ_EDIT_ACTION

#define ZR_IPVWIZ_STEP_DIALOG \
 public:                      \
  int uiMain() override;

// A step whose input is checked before the wizard moves on or finishes;
// the check shows its own message when it fails.
#define ZR_IPVWIZ_CHECKED_STEP \
  ZR_IPVWIZ_STEP_DIALOG        \
                               \
 public:                       \
  virtual bool check_input();

// A steering-wheel step that works on the group's array of its graphic type
// (its stored SWGraphicType).
#define ZR_IPVWIZ_GRAPHIC_TYPE                           \
 public:                                                 \
  virtual void askSWGraphicType(SW_GraphicType_t* type); \
  virtual void setSWGraphicType(SW_GraphicType_t type);

#define ZR_IPVWIZ_SW_OUTERRIM_STEP_FIELDS(F, G) G(INT, SWGraphicType, 0x21, 0)
#define ZR_IPVWIZ_SW_INNERRIM_STEP_FIELDS(F, G) G(INT, SWGraphicType, 0x22, 0)
#define ZR_IPVWIZ_SW_SECTION_STEP_FIELDS(F, G) G(INT, SWGraphicType, 0x23, 0)
#define ZR_IPVWIZ_SW_HUB_STEP_FIELDS(F, G) G(INT, SWGraphicType, 0x26, 0)
#define ZR_IPVWIZ_SW_SOLID_RIM_STEP_FIELDS(F, G) G(INT, SWGraphicType, 0x29, 0)
#define ZR_IPVWIZ_SW_SOLID_HUB_STEP_FIELDS(F, G) G(INT, SWGraphicType, 0x2a, 0)

class ZR_IPVWIZ_welcome_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_welcome_step)
  ZR_IPVWIZ_STEP_DIALOG
};

// The eyellipse the analysis looks from (the shared eye step's values).
class ZR_IPVWIZ_ellipse_step : public ZR_WIZ_eye_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_ellipse_step)

 public:
  // Lists only valid eyellipses given as ellipses.
  bool checkEyellipse(bool allowLinked, char* instance) override;
};

class ZR_IPVWIZ_ip_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_ip_step)
  ZR_IPVWIZ_CHECKED_STEP
};

class ZR_IPVWIZ_sw_type_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_sw_type_step)
  ZR_IPVWIZ_STEP_DIALOG
};

#define ZR_IPVWIZ_DECLARE_GRAPHIC_STEP(Step, Fields) \
  class Step : public ZR_WIZ_design_step {           \
    ZR_PERSISTENT_CLASS(Step)                        \
    ZR_FIELDS(Fields)                                \
    ZR_IPVWIZ_CHECKED_STEP                           \
    ZR_IPVWIZ_GRAPHIC_TYPE                           \
  };

ZR_IPVWIZ_DECLARE_GRAPHIC_STEP(ZR_IPVWIZ_sw_outerrim_step, ZR_IPVWIZ_SW_OUTERRIM_STEP_FIELDS)
ZR_IPVWIZ_DECLARE_GRAPHIC_STEP(ZR_IPVWIZ_sw_innerrim_step, ZR_IPVWIZ_SW_INNERRIM_STEP_FIELDS)
ZR_IPVWIZ_DECLARE_GRAPHIC_STEP(ZR_IPVWIZ_sw_section_step, ZR_IPVWIZ_SW_SECTION_STEP_FIELDS)
ZR_IPVWIZ_DECLARE_GRAPHIC_STEP(ZR_IPVWIZ_sw_hub_step, ZR_IPVWIZ_SW_HUB_STEP_FIELDS)
ZR_IPVWIZ_DECLARE_GRAPHIC_STEP(ZR_IPVWIZ_sw_solid_rim_step, ZR_IPVWIZ_SW_SOLID_RIM_STEP_FIELDS)
ZR_IPVWIZ_DECLARE_GRAPHIC_STEP(ZR_IPVWIZ_sw_solid_hub_step, ZR_IPVWIZ_SW_SOLID_HUB_STEP_FIELDS)

#undef ZR_IPVWIZ_DECLARE_GRAPHIC_STEP

// The steering wheel's centre: its coordinates beside the point object
// the group keeps.
#define ZR_IPVWIZ_SW_CTPT_STEP_FIELDS(F, G)                \
  F(REALS, PointData, 0x25, 3, askPointData, setPointData) \
  G(INT, SWGraphicType, 0x24, 0)

class ZR_IPVWIZ_sw_ctpt_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_sw_ctpt_step)
  ZR_FIELDS(ZR_IPVWIZ_SW_CTPT_STEP_FIELDS)
  ZR_IPVWIZ_CHECKED_STEP
  ZR_IPVWIZ_GRAPHIC_TYPE
};

// The openings of the hub: whether they are considered (1) or not (0).
#define ZR_IPVWIZ_SW_SEETHRU_STEP_FIELDS(F, G)                                   \
  G(INT, SWGraphicType, 0x27, 0)                                                 \
  F(INT, DefineSeeThrHoles, 0x28, 0, askDefineSeeThrHoles, setDefineSeeThrHoles)

class ZR_IPVWIZ_sw_seethru_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_sw_seethru_step)
  ZR_FIELDS(ZR_IPVWIZ_SW_SEETHRU_STEP_FIELDS)
  ZR_IPVWIZ_CHECKED_STEP
  ZR_IPVWIZ_GRAPHIC_TYPE
};

class ZR_IPVWIZ_analysis_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_analysis_step)
  ZR_IPVWIZ_STEP_DIALOG
};

class ZR_IPVWIZ_ssl_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_ssl_step)
  ZR_IPVWIZ_CHECKED_STEP
};

class ZR_IPVWIZ_display_step : public ZR_WIZ_design_step {
  ZR_PERSISTENT_CLASS(ZR_IPVWIZ_display_step)
  ZR_IPVWIZ_CHECKED_STEP
};

#undef ZR_IPVWIZ_GRAPHIC_TYPE
#undef ZR_IPVWIZ_CHECKED_STEP
#undef ZR_IPVWIZ_STEP_DIALOG

#define ZR_IPVWIZ_GROUP_GLOBALS(Group) \
  ZR_PERSISTENT_CLASS_GLOBALS(Group)   \
  ZR_DECLARE_GROUP_FACTORY(Group)
ZR_IPVWIZ_GROUP_GLOBALS(ZR_IPVWIZ_wel_group)
ZR_IPVWIZ_GROUP_GLOBALS(ZR_IPVWIZ_elp_group)
ZR_IPVWIZ_GROUP_GLOBALS(ZR_IPVWIZ_ip_group)
ZR_IPVWIZ_GROUP_GLOBALS(ZR_IPVWIZ_sw_group)
ZR_IPVWIZ_GROUP_GLOBALS(ZR_IPVWIZ_analysis_group)
ZR_IPVWIZ_GROUP_GLOBALS(ZR_IPVWIZ_ssl_group)
ZR_IPVWIZ_GROUP_GLOBALS(ZR_IPVWIZ_display_group)
#undef ZR_IPVWIZ_GROUP_GLOBALS

#define ZR_IPVWIZ_STEP_GLOBALS(Step) \
  ZR_PERSISTENT_CLASS_GLOBALS(Step)  \
  ZR_DECLARE_STEP_FACTORY(Step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_welcome_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_ellipse_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_ip_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_type_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_outerrim_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_innerrim_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_section_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_ctpt_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_hub_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_seethru_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_solid_rim_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_sw_solid_hub_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_analysis_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_ssl_step)
ZR_IPVWIZ_STEP_GLOBALS(ZR_IPVWIZ_display_step)
#undef ZR_IPVWIZ_STEP_GLOBALS

}  // namespace Corvane
