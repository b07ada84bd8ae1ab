// Registration, stored values and factories of the windshield vision zone
// wizard's application, groups and steps. Every class registers at load
// under the ZR_WSWIZ schema, with its unqualified name and the unqualified
// schema as the older names, in the order of its class number. The 57
// attributes take the schema's numbers 0 to 0x38, the 22 classes 0x39 to
// 0x4e.
#include "windshield/zr_wswiz_classes.h"

#include <cstdio>

namespace Corvane {

namespace {

// The schema name passed to every class definition below, so all 22 classes (the application,
// seven groups and fourteen steps) register under one schema; the application and the two
// eyellipse steps also name their base's qualified class.
constexpr const char* kWsSchema = "Corvane::ZR_WSWIZ";

// Copies a stored text into a caller's buffer of 133 characters, cut to
// fit; an unset text reads "".
void askWsText(const OM::Object* object, const OM::AttributeId& id, char* text) {
  // A null answer for an unset text is turned into the empty string here, so the format never
  // receives a null pointer.
  const char* stored = OM_ask_string(object, id);
  // The size 133 is the caller's buffer; snprintf writes at most 132 characters and the
  // terminator, so a stored text of 200 characters arrives as its first 132 and a smaller caller
  // buffer would be overrun.
  std::snprintf(text, 133, "%s", stored ? stored : "");
}

}  // namespace

// ---- classes ------------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_WSWIZ_app, ZR_WIZ_app, 0x39, "Corvane::ZR_WIZ_app", kWsSchema)

ZR_WSWIZ_app* ZR_WSWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  // The four texts go unchanged to the creation; the object is made by the class id this file's
  // definition above gives the application, and is returned typed as the wizard's application.
  return tessun::createObjectAs<ZR_WSWIZ_app, ZR_WIZ_app>(ZR_WSWIZ_appClassId, title, label, smallBitmap,
                                                          bannerBitmap);
}

// The class numbers continue from the application's 0x39: the groups take 0x3a to 0x40 in the
// order of their indices in the tree (welcome 0 to report 6), and the steps take 0x41 to 0x4e. A
// number must stay unique in the schema, whose attributes hold 0 to 0x38.
ZR_DEFINE_GROUP_CLASS(ZR_WSWIZ_wel_group, 0x3a, kWsSchema)
ZR_DEFINE_GROUP_CLASS(ZR_WSWIZ_sd_group, 0x3b, kWsSchema)
ZR_DEFINE_GROUP_CLASS(ZR_WSWIZ_para_group, 0x3c, kWsSchema)
ZR_DEFINE_GROUP_CLASS(ZR_WSWIZ_ws_group, 0x3d, kWsSchema)
ZR_DEFINE_GROUP_CLASS(ZR_WSWIZ_option_group, 0x3e, kWsSchema)
ZR_DEFINE_GROUP_CLASS(ZR_WSWIZ_display_group, 0x3f, kWsSchema)
ZR_DEFINE_GROUP_CLASS(ZR_WSWIZ_report_group, 0x40, kWsSchema)

ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_welcome_step, 0x41, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_standard_step, 0x42, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_sae_vclass_step, 0x43, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_fmvss_std_step, 0x44, kWsSchema)
ZR_DEFINE_CLASS(ZR_WSWIZ_sae_eye_step, ZR_WIZ_eye_step, 0x45, "Corvane::ZR_WIZ_eye_step", kWsSchema)
ZR_DEFINE_STEP_FACTORY(ZR_WSWIZ_sae_eye_step, ZR_WIZ_design_step)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_ece_method_step, 0x46, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_ece_para_step, 0x47, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_ece_point_step, 0x48, kWsSchema)
ZR_DEFINE_CLASS(ZR_WSWIZ_ece_feature_step, ZR_WIZ_eye_step, 0x49, "Corvane::ZR_WIZ_eye_step", kWsSchema)
ZR_DEFINE_STEP_FACTORY(ZR_WSWIZ_ece_feature_step, ZR_WIZ_design_step)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_windshield_step, 0x4a, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_dark_band_step, 0x4b, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_option_step, 0x4c, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_display_step, 0x4d, kWsSchema)
ZR_DEFINE_STEP_CLASS(ZR_WSWIZ_report_step, 0x4e, kWsSchema)

// ---- option group -------------------------------------------------------------

void ZR_WSWIZ_option_group::askOptionParameters(bool* wipedArea, int* pattern, double* precision,
                                                double* leftArmLength, double* rightArmLength,
                                                double* leftBladeLength, double* rightBladeLength,
                                                double* leftParkAngle, double* rightParkAngle,
                                                double* leftWipeAngle, double* rightWipeAngle,
                                                double* leftBladeAngle, double* rightBladeAngle) {
  *wipedArea = OM_ask_logical(this, Wiped_Area_OnOffAttId);
  *pattern = OM_ask_int(this, Wiper_System_TypeAttId);
  *precision = OM_ask_real(this, PrecisionAttId);
  *leftArmLength = OM_ask_real(this, Left_Arm_LengthAttId);
  *rightArmLength = OM_ask_real(this, Right_Arm_LengthAttId);
  *leftBladeLength = OM_ask_real(this, Left_Blade_LengthAttId);
  *rightBladeLength = OM_ask_real(this, Right_Blade_LengthAttId);
  *leftParkAngle = OM_ask_real(this, Left_Park_AngleAttId);
  *rightParkAngle = OM_ask_real(this, Right_Park_AngleAttId);
  *leftWipeAngle = OM_ask_real(this, Left_Wipe_AngleAttId);
  *rightWipeAngle = OM_ask_real(this, Right_Wipe_AngleAttId);
  *leftBladeAngle = OM_ask_real(this, Left_Blade_AngleAttId);
  *rightBladeAngle = OM_ask_real(this, Right_Blade_AngleAttId);
}

// The parameters come in the same order as askOptionParameters, so passing back what was asked
// stores each value in the attribute it came from; the eleven doubles share one type, so two
// swapped arguments would still compile.
void ZR_WSWIZ_option_group::setOptionParameters(bool wipedArea, int pattern, double precision,
                                                double leftArmLength, double rightArmLength,
                                                double leftBladeLength, double rightBladeLength,
                                                double leftParkAngle, double rightParkAngle, double leftWipeAngle,
                                                double rightWipeAngle, double leftBladeAngle,
                                                double rightBladeAngle) {
  // Every value is stored as given: nothing here checks the pattern's range or the signs of the
  // lengths and angles.
  OM_set_logical(this, Wiped_Area_OnOffAttId, wipedArea);
  OM_set_int(this, Wiper_System_TypeAttId, pattern);
  OM_set_real(this, PrecisionAttId, precision);
  OM_set_real(this, Left_Arm_LengthAttId, leftArmLength);
  OM_set_real(this, Right_Arm_LengthAttId, rightArmLength);
  OM_set_real(this, Left_Blade_LengthAttId, leftBladeLength);
  OM_set_real(this, Right_Blade_LengthAttId, rightBladeLength);
  OM_set_real(this, Left_Park_AngleAttId, leftParkAngle);
  OM_set_real(this, Right_Park_AngleAttId, rightParkAngle);
  OM_set_real(this, Left_Wipe_AngleAttId, leftWipeAngle);
  OM_set_real(this, Right_Wipe_AngleAttId, rightWipeAngle);
  OM_set_real(this, Left_Blade_AngleAttId, leftBladeAngle);
  OM_set_real(this, Right_Blade_AngleAttId, rightBladeAngle);
}

// Both tags are read back exactly as stored; nothing here checks that they still name points.
void ZR_WSWIZ_option_group::askOptionPoints(tag_t* left, tag_t* right) {
  *left = OM_ask_tag(this, Left_Pivot_PointAttId);
  *right = OM_ask_tag(this, Right_Pivot_PointAttId);
}

// Both pivots are written together, so changing one means asking the other first and passing it
// back unchanged.
void ZR_WSWIZ_option_group::setOptionPoints(tag_t left, tag_t right) {
  OM_set_tag(this, Left_Pivot_PointAttId, left);
  OM_set_tag(this, Right_Pivot_PointAttId, right);
}

// ---- display group ------------------------------------------------------------

void ZR_WSWIZ_display_group::askDisplayParameters(bool* areaA, int* colorA, bool* areaB, int* colorB, bool* areaC,
                                                  int* colorC, bool* curvesFlat, int* curvesFlatColor,
                                                  int* wipedAreaColor, int* offsetBoundaryColor) {
  *areaA = OM_ask_logical(this, Area_A_OnOffAttId);
  *colorA = OM_ask_int(this, Area_A_ColorAttId);
  *areaB = OM_ask_logical(this, Area_B_OnOffAttId);
  *colorB = OM_ask_int(this, Area_B_ColorAttId);
  *areaC = OM_ask_logical(this, Area_C_OnOffAttId);
  *colorC = OM_ask_int(this, Area_C_ColorAttId);
  *curvesFlat = OM_ask_logical(this, Curves_Flat_OnOffAttId);
  *curvesFlatColor = OM_ask_int(this, Curves_Flat_ColorAttId);
  *wipedAreaColor = OM_ask_int(this, Wiper_Area_ColorAttId);
  *offsetBoundaryColor = OM_ask_int(this, Offset_Boundary_ColorAttId);
}

// The order matches askDisplayParameters, with each on-switch followed by its colour; the wiped
// area's colour and the offset boundary's colour have no switch and come last.
void ZR_WSWIZ_display_group::setDisplayParameters(bool areaA, int colorA, bool areaB, int colorB, bool areaC,
                                                  int colorC, bool curvesFlat, int curvesFlatColor,
                                                  int wipedAreaColor, int offsetBoundaryColor) {
  // The switches and colours are stored independently, so an area that is switched off keeps its
  // colour for when it is switched on again.
  OM_set_logical(this, Area_A_OnOffAttId, areaA);
  OM_set_int(this, Area_A_ColorAttId, colorA);
  OM_set_logical(this, Area_B_OnOffAttId, areaB);
  OM_set_int(this, Area_B_ColorAttId, colorB);
  OM_set_logical(this, Area_C_OnOffAttId, areaC);
  OM_set_int(this, Area_C_ColorAttId, colorC);
  OM_set_logical(this, Curves_Flat_OnOffAttId, curvesFlat);
  OM_set_int(this, Curves_Flat_ColorAttId, curvesFlatColor);
  OM_set_int(this, Wiper_Area_ColorAttId, wipedAreaColor);
  OM_set_int(this, Offset_Boundary_ColorAttId, offsetBoundaryColor);
}

// ---- V-point steps ------------------------------------------------------------

void ZR_WSWIZ_ece_para_step::askECEParameters(char* l31, char* w20, char* h70, char* l40) {
  // Each of the four goes through askWsText, so each buffer the caller passes must hold 133
  // characters, and an unset text arrives as the empty string.
  askWsText(this, L31AttId, l31);
  askWsText(this, W20AttId, w20);
  askWsText(this, H70AttId, h70);
  askWsText(this, L40AttId, l40);
}

// The texts are stored exactly as typed, whether numbers or expressions of the work part; nothing
// here evaluates them or checks the back angle's range.
void ZR_WSWIZ_ece_para_step::setECEParameters(const char* l31, const char* w20, const char* h70,
                                              const char* l40) {
  OM_set_string(this, L31AttId, l31);
  OM_set_string(this, W20AttId, w20);
  OM_set_string(this, H70AttId, h70);
  OM_set_string(this, L40AttId, l40);
}

// Only the two tags are read; whether each point was picked is kept in the separate isSelectV1 and
// isSelectV2 flags.
void ZR_WSWIZ_ece_point_step::askECEVPoints(tag_t* v1, tag_t* v2) {
  *v1 = OM_ask_tag(this, V1AttId);
  *v2 = OM_ask_tag(this, V2AttId);
}

// Only the tags are set; the isSelectV1 and isSelectV2 flags keep whatever values they had.
void ZR_WSWIZ_ece_point_step::setECEVPoints(tag_t v1, tag_t v2) {
  OM_set_tag(this, V1AttId, v1);
  OM_set_tag(this, V2AttId, v2);
}

// ---- registration at load -----------------------------------------------------

namespace {
// A single object at namespace scope whose construction at load registers the 22 classes. The list
// follows the class numbers from 0x39 to 0x4e, so a new class goes in the place its number gives
// it.
const tessun::ClassRegistrar<
    ZR_WSWIZ_app, ZR_WSWIZ_wel_group, ZR_WSWIZ_sd_group, ZR_WSWIZ_para_group, ZR_WSWIZ_ws_group,
    ZR_WSWIZ_option_group, ZR_WSWIZ_display_group, ZR_WSWIZ_report_group, ZR_WSWIZ_welcome_step,
    ZR_WSWIZ_standard_step, ZR_WSWIZ_sae_vclass_step, ZR_WSWIZ_fmvss_std_step, ZR_WSWIZ_sae_eye_step,
    ZR_WSWIZ_ece_method_step, ZR_WSWIZ_ece_para_step, ZR_WSWIZ_ece_point_step, ZR_WSWIZ_ece_feature_step,
    ZR_WSWIZ_windshield_step, ZR_WSWIZ_dark_band_step, ZR_WSWIZ_option_step, ZR_WSWIZ_display_step,
    ZR_WSWIZ_report_step>
    wswizClasses;
}  // namespace

}  // namespace Corvane
