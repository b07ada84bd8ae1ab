// The pedestrian protection dialog, its launcher and entries.
#include "feature_dialogs/ZRUI_PedestrianProtection.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/point.h"
#include "host/vehicle.h"

namespace Corvane {
namespace ZRUI {

ZRUI_DEFINE_FEATURE_DIALOG(PedestrianProtection, "Corvane::ZRUI::PedestrianProtection")

namespace {

// Registers the dialog class.
const tessun::ClassRegistrar<PedestrianProtection> pedestrianProtectionRegistrar;

constexpr char kPedproSource[] = "ZRUI_PedestrianProtection";
constexpr char kPedproTitle[] = "Pedestrian Protection";
// Classes of the two sub-dialogs opened by the "Edit Standards Settings" and "Edit Output
// Settings" buttons.
constexpr char kPedproDefaultSettingsClass[] = "Corvane::ZRUI::PedproDefaultSettings";
constexpr char kPedproOutputSettingsClass[] = "Corvane::ZRUI::PedproOutputSettings";
// The faces the face selections take, and the component selection's bodies.
const int kPedproFaceTriple[1][3] = {{139, 0, 0}};
const int kPedproComponentTriple[1][3] = {{70, 0, 36}};

// The face selection settings shared by the front upper, windshield and hood
// blocks; "FaceMethod" and the toolbar come with the customer defaults.
void setPedproFaceSelection(UICOMP_block* block, int stepStatus) {
  // `stepStatus` is 0 for the front upper "to mirror" and windshield selections and 1 for the
  // unmirrored and hood selections. UpdateVisibility later resets the windshield's value by
  // analysis type.
  block->setBits("SnapMask", 8184);
  block->setEnumeration("Scope", 4);
  block->setBits("EntityType", 16);
  block->setBits("FaceMethodMask", 127);
  block->setEnumeration("InterpartSelection", 2);
  SEL_enable_filter_triples(block, 1, kPedproFaceTriple, false);
  SEL_enable_all_faces(block, false);
  block->setSetting("filter", 1);
  block->setSetting("stored_flag", 1);
  block->setInteger("StepStatus", stepStatus);
}

// True when at least one object is selected; the tag array is freed before returning.
bool pedproHasSelection(const UICOMP_block* block) {
  int count = 0;
  tag_t* tags = nullptr;
  block->askSelectedObjects(&count, &tags);
  SM_free(tags);
  return count > 0;
}

// What the output keys take. A font key is the item of the font list, -1
// its first item ("Default") too; a width key is one less than the item of
// the width list, -1 its first item ("Default"). A value outside reads as a
// key without a value.
const tessun::Takes kPedproFontKey = tessun::Takes::range(-1, tessun::kPedproFontCount - 1);
// The width list is one item longer than the keys it takes. If the list had 4 items, keys -1 to 2
// would be accepted, and pedproWidthItem maps -1 to item 0 and 2 to item 3.
const tessun::Takes kPedproWidthKey = tessun::Takes::range(-1, tessun::kPedproWidthCount - 2);

void readPedproToggle(const char* key, UICOMP_block* block) {
  // Passes 1 as the fallback, so a key with no value turns the toggle on.
  block->setLogicalValue(tessun::defaultLogical(key, 1) != 0);
}

// The item a key selects, its value mapped by `map`; `builtIn` when the key
// has no value the list takes.
int pedproItemOfKey(const std::string& key, int builtIn, const tessun::Takes& takes, int (*map)(int)) {
  int value = 0;
  return tessun::readDefault(nullptr, key.c_str(), ZR_DEFFILE_INTEGER, &value, takes) ? map(value) : builtIn;
}
// Key -1 and key 0 both select item 0, "Default".
int pedproFontItem(int value) { return value == -1 ? 0 : value; }
// Shifts by one because item 0 ("Default") has key -1.
int pedproWidthItem(int value) { return value == -1 ? 0 : value + 1; }
int pedproSameItem(int value) { return value; }

void readPedproColor(const std::string& key, int builtIn, UICOMP_block* block) {
  block->setIntegerValue(tessun::defaultColour(key.c_str(), builtIn));
}

void readPedproLayer(const std::string& key, int builtIn, UICOMP_block* block) {
  block->setIntegerValue(tessun::defaultInteger(key.c_str(), builtIn, tessun::Takes::layer()));
}

// The four keys of one output group.
void readPedproOutput(const char* group, UICOMP_block* color, UICOMP_block* font, UICOMP_block* layer,
                      UICOMP_block* width) {
  // For group "WAD" the keys are "ZR_PEDPRO_WAD_Color", "_Font", "_Layer" and "_Width", with
  // built-ins colour 101, font item 3, layer 101 and width item 2.
  const std::string key = std::string("ZR_PEDPRO_") + group;
  readPedproColor(key + "_Color", 101, color);
  font->setIntegerValue(pedproItemOfKey(key + "_Font", 3, kPedproFontKey, pedproFontItem));
  readPedproLayer(key + "_Layer", 101, layer);
  width->setIntegerValue(pedproItemOfKey(key + "_Width", 2, kPedproWidthKey, pedproWidthItem));
}

}  // namespace

ZR::PedestrianProtectionBuilder* PedestrianProtection::ask_builder_of_tag(tag_t builder) {
  // Accepts the tag only when it names a pedestrian protection builder; the source name goes into
  // any error raised.
  return static_cast<ZR::PedestrianProtectionBuilder*>(
      tessun::askBuilderOfTag(builder, ZR::PedestrianProtectionBuilder::ThisClassId,
                              ZR::PedestrianProtectionBuilder::TypeName, kPedproSource));
}

ZR::PedestrianProtectionBuilder* PedestrianProtection::builder() const {
  // The builder set in implement_init, returned as its concrete type.
  return static_cast<ZR::PedestrianProtectionBuilder*>(askBuilder());
}

void PedestrianProtection::init(tag_t feature) {
  // The base init first, so the blocks exist before the builder is attached.
  UICOMP_feature::init(feature);
  implement_init(feature);
}

// Creates the builder for the work part, with NULL_TAG meaning a new feature, then builds the tree
// and sets the visible state. A new feature takes the chosen standard's values, while an edit
// keeps the values stored with the feature.
void PedestrianProtection::implement_init(tag_t feature) {
  // The feature tag is validated only when error checking is turned on.
  if (feature != NULL_TAG && ERROR_ask_checking_level() > 0) FEATURE_RECORD_check_tag(feature);
  tag_t tag = NULL_TAG;
  if (int rc = JA_FEATURE_create_pedestrian_protection_builder(CONTEXT_ask_work_part(), feature, &tag))
    ERROR_raise_with_text(rc, kPedproSource, __LINE__, "%s", "Create Pedestrian Protection Builder Failed");
  setBuilder(ask_builder_of_tag(tag));
  const bool editing = feature != NULL_TAG;
  create_tree(editing);
  if (!editing) ResetStandards(m_standard->askInteger());
  UpdateVisibility();
  // The hinge and pop-up points become required only once a hood face is selected.
  updateHoodPoints();
  // The hidden group holds the value and output blocks that no visible group shows.
  m_subDialogsGroup->setVisibility(false);
}

const char* PedestrianProtection::ask_help_context() { return "DSN_zr_pedestrian_protection"; }

// Number of analysis types the frame's type list offers.
int PedestrianProtection::ask_num_types() { return tessun::kPedproTypeCount; }

int PedestrianProtection::ask_types(int max, const char** names, const char** seconds) {
  // Fills at most `max` names, each with an empty second text, and returns how many were written.
  const int count = std::min(max, tessun::kPedproTypeCount);
  for (int i = 0; i < count; ++i) {
    names[i] = tessun::kPedproTypes[i];
    seconds[i] = "";
  }
  return count;
}

// The new type's head and leg options are shown or hidden to match it.
void PedestrianProtection::type_changed(int) { UpdateVisibility(); }

void PedestrianProtection::set_default_configuration() {
  set_title(kPedproTitle);
  UICOMP_block* standard[] = {m_standard};
  m_standardGroup->setMembers(1, standard);
  UICOMP_block* plane[] = {m_plane};
  m_planeGroup->setMembers(1, plane);
  UICOMP_block* bonnet[] = {m_bonnetTop, m_mirrorFaces, m_bonnetTopNotMirrored};
  m_bonnetTopGroup->setMembers(3, bonnet);
  UICOMP_block* windshield[] = {m_windshield};
  m_windshieldGroup->setMembers(1, windshield);
  UICOMP_block* hood[] = {m_hood, m_hingePoint, m_popupPoint, m_popupDistance};
  m_activeHoodGroup->setMembers(4, hood);
  UICOMP_block* interference[] = {m_component};
  m_interferenceGroup->setMembers(1, interference);
  UICOMP_block* settings[] = {m_createWrapAroundDistanceLines, m_createReferenceLines, m_createHeadImpactZones,
                              m_createImpactGrid,  m_createLegImpact, m_displayInterferenceResult,
                              m_processActiveHood, m_displayConstructionGeometry, m_useMarginal,
                              m_editDefaultSettings, m_editOutputSettings};
  // The count must match the eleven blocks listed above.
  m_settingsGroup->setMembers(11, settings);
#define ZRUI_PEDPRO_MEMBER_(Name, Type) m_##Name,
  // The macros expand to one entry for every value block and every output block.
  UICOMP_block* hidden[] = {ZRUI_PEDPRO_VALUE_BLOCKS(ZRUI_PEDPRO_MEMBER_) ZRUI_PEDPRO_OUTPUT_BLOCKS(ZRUI_PEDPRO_MEMBER_)};
#undef ZRUI_PEDPRO_MEMBER_
  // The count comes from the array, so adding a block to either macro list keeps it correct.
  m_subDialogsGroup->setMembers(static_cast<int>(sizeof hidden / sizeof hidden[0]), hidden);

  SEL_enable_filter_triples(m_component, 1, kPedproComponentTriple, true);

  m_standardGroup->setString("Title", "Assessment Program");
  m_standard->setString("Title", "");
  m_standard->setStrings("Titles", tessun::kPedproStandardCount, tessun::kPedproStandards);
  m_planeGroup->setString("Title", "Ground Line");
  m_plane->setInteger("StepStatus", 0);
  m_plane->setEnumeration("Scope", 1);
  m_bonnetTopGroup->setString("Title", "Front Upper Surfaces");
  m_bonnetTop->setString("Label", "Select Faces to Mirror");
  setPedproFaceSelection(m_bonnetTop, 0);
  m_mirrorFaces->setString("Title", "Mirror Input Faces");
  m_bonnetTopNotMirrored->setString("Label", "Select Faces");
  setPedproFaceSelection(m_bonnetTopNotMirrored, 1);
  m_windshieldGroup->setString("Title", "Windshield");
  m_windshield->setString("Label", "Select Windshield Face");
  m_windshield->setString("ToolTip", "\"Select faces for frontal upper surface\"");
  setPedproFaceSelection(m_windshield, 0);
  m_activeHoodGroup->setString("Title", "Active Hood System");
  m_activeHoodGroup->setLogical("Group", true);
  m_hood->setString("Label", "Select Hood face");
  setPedproFaceSelection(m_hood, 1);
  m_hingePoint->setString("LabelString", "Specify Hinge Point");
  m_hingePoint->setBits("SnapMask", 8188);
  m_hingePoint->setInteger("StepStatus", 1);
  m_popupPoint->setString("LabelString", "Specify Pop-up Point");
  m_popupPoint->setBits("SnapMask", 8188);
  m_popupPoint->setInteger("StepStatus", 1);
  m_popupDistance->setString("Title", "Pop-up Distance");
  m_interferenceGroup->setString("Title", "Interference Check");
  m_component->setString("Label", "Select Component");
  m_component->setString("Title", "Select Component");
  m_component->setEnumeration("Many", 1);
  m_component->setBits("SnapMask", 8184);
  m_component->setEnumeration("Scope", 4);
  m_component->setInteger("StepStatus", 1);
  m_component->setEnumeration("InterpartSelection", 2);
  m_settingsGroup->setString("Title", "Settings");
  m_createWrapAroundDistanceLines->setString("Title", "Create Wrap Around Distance Lines");
  m_createReferenceLines->setString("Title", "Create Reference Lines");
  m_createHeadImpactZones->setString("Title", "Create Head Impact Zones");
  m_createImpactGrid->setString("Title", "Create Impact Grid");
  m_createLegImpact->setString("Title", "Create Leg Impact Zones");
  m_displayInterferenceResult->setString("Title", "Create Interference Results");
  m_processActiveHood->setString("Title", "Process Active Hood");
  m_displayConstructionGeometry->setString("Title", "Create Construction Geometry");
  m_useMarginal->setString("Title", "Use Marginal Values");
  m_editDefaultSettings->setString("Title", "Edit Standards Settings");
  m_editDefaultSettings->setString("Icon", "edit");
  m_editOutputSettings->setString("Title", "Edit Output Settings");
  m_editOutputSettings->setString("Icon", "edit");

  // The hidden group: untitled values, WAD items by index, and the fonts and
  // widths as the builder keeps them.
  m_subDialogsGroup->setString("Title", "No Title");
#define ZRUI_PEDPRO_NO_TITLE_(Name, Type) m_##Name->setString("Title", "No Title");
  ZRUI_PEDPRO_VALUE_BLOCKS(ZRUI_PEDPRO_NO_TITLE_)
#undef ZRUI_PEDPRO_NO_TITLE_
  ZR::PedestrianProtectionBuilder* b = builder();
  // The WAD lists must offer every index any standard can hold, so `n` is the largest count over
  // all standards and both flags. Without a builder, `n` stays 0 and the lists are empty.
  int n = 0;
  for (unsigned char flag = 0; b && flag < 2; ++flag)
    for (int s = 0; s < tessun::kPedproStandardCount; ++s) n = std::max(n, b->GetWadValueCount(s, flag));
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back(std::to_string(i));
  std::vector<const char*> items;
  // The pointers refer to the strings in `texts`, which stay alive until this function returns.
  for (const std::string& t : texts) items.push_back(t.c_str());
  for (UICOMP_block* wad : {static_cast<UICOMP_block*>(m_wadStartValue), static_cast<UICOMP_block*>(m_wadEndValue),
                            static_cast<UICOMP_block*>(m_wadBoundaryValue)})
    wad->setStrings("Titles", n, items.data());
  UICOMP_block* fonts[] = {m_wadOutputFont,          m_referenceOutputFont,    m_adultHic1000OutputFont,
                           m_adultHic1700OutputFont, m_childHic1000OutputFont, m_childHic1700OutputFont,
                           m_gridOutputFont,         m_legZonesOutputFont,     m_interferenceFont,
                           m_constructGeometryFont};
  UICOMP_block* widths[] = {m_wadOutputWidth,          m_referenceOutputWidth,    m_adultHic1000OutputWidth,
                            m_adultHic1700OutputWidth, m_childHic1000OutputWidth, m_childHic1700OutputWidth,
                            m_gridOutputWidth,         m_legZonesOutputWidth,     m_interferenceWidth,
                            m_constructGeometryWidth};
  // All ten font blocks get the same font list, and all ten width blocks below get the same width
  // list.
  for (UICOMP_block* font : fonts) {
    font->setString("Title", "No Title");
    font->setStrings("Titles", tessun::kPedproFontCount, tessun::kPedproFonts);
  }
  for (UICOMP_block* width : widths) {
    width->setString("Title", "No Title");
    width->setStrings("Titles", tessun::kPedproWidthCount, tessun::kPedproWidths);
  }
  // The frame's standard block is hidden; the "Assessment Program" list takes its place.
  askStandardBlock()->setVisibility(false);
}

void PedestrianProtection::set_data_from_customer_default(int) {
  // Every selection and point block gets the same toolbar mask.
  for (UICOMP_block* b : {static_cast<UICOMP_block*>(m_bonnetTop), static_cast<UICOMP_block*>(m_bonnetTopNotMirrored),
                          static_cast<UICOMP_block*>(m_windshield), static_cast<UICOMP_block*>(m_hood),
                          static_cast<UICOMP_block*>(m_hingePoint), static_cast<UICOMP_block*>(m_popupPoint),
                          static_cast<UICOMP_block*>(m_component)})
    b->setBits("ToolbarToggleMask", 664);
  m_bonnetTop->setEnumeration("FaceMethod", 4);
  m_bonnetTopNotMirrored->setEnumeration("FaceMethod", 4);
  m_hood->setEnumeration("FaceMethod", 4);
  // The windshield uses a different face method from the other three face selections.
  m_windshield->setEnumeration("FaceMethod", 1);
  m_activeHoodGroup->setLogical("Expanded", false);
  m_interferenceGroup->setLogical("Expanded", false);
  m_settingsGroup->setLogical("Expanded", false);

  // A standard or type outside its list would leave the dialog without one:
  // the built-in one takes its place.
  m_standard->setIntegerValue(pedproItemOfKey("ZR_PEDPRO_STANDARD_OPTION", 0,
                                              tessun::Takes::itemOf(tessun::kPedproStandardCount), pedproSameItem));
  // The type list is set only when the frame supplies one.
  if (UICOMP_block* types = ask_types_block())
    types->setIntegerValue(
        pedproItemOfKey("ZR_PEDPRO_TYPE", 0, tessun::Takes::itemOf(tessun::kPedproTypeCount), pedproSameItem));
  readPedproToggle("ZR_PEDPRO_MIRROR", m_mirrorFaces);
  readPedproToggle("ZR_PEDPRO_DISPLAY_WAD", m_createWrapAroundDistanceLines);
  readPedproToggle("ZR_PEDPRO_DISPLAY_REF_LINES", m_createReferenceLines);
  readPedproToggle("ZR_PEDPRO_DISPLAY_HEAD_ZONES", m_createHeadImpactZones);
  readPedproToggle("ZR_PEDPRO_CREATE_GRID", m_createImpactGrid);
  readPedproToggle("ZR_PEDPRO_DISPLAY_LEG_ZONES", m_createLegImpact);
  readPedproToggle("ZR_PEDPRO_DISPLAY_INTERFERENCE_RESULT", m_displayInterferenceResult);
  readPedproToggle("ZR_PEDPRO_PROCESS_ACTIVE_HOOD", m_processActiveHood);
  readPedproToggle("ZR_PEDPRO_DISPLAY_CONSTRUCTION_GEOMETRY", m_displayConstructionGeometry);
  readPedproToggle("ZR_PEDPRO_USE_MARGINAL", m_useMarginal);

  readPedproOutput("WAD", m_wadOutputColor, m_wadOutputFont, m_wadOutputLayer, m_wadOutputWidth);
  readPedproOutput("Reference", m_referenceOutputColor, m_referenceOutputFont, m_referenceOutputLayer,
                   m_referenceOutputWidth);
  readPedproOutput("Adult1000", m_adultHic1000OutputColor, m_adultHic1000OutputFont, m_adultHic1000OutputLayer,
                   m_adultHic1000OutputWidth);
  readPedproOutput("Adult1700", m_adultHic1700OutputColor, m_adultHic1700OutputFont, m_adultHic1700OutputLayer,
                   m_adultHic1700OutputWidth);
  readPedproOutput("Child1000", m_childHic1000OutputColor, m_childHic1000OutputFont, m_childHic1000OutputLayer,
                   m_childHic1000OutputWidth);
  readPedproOutput("Child1700", m_childHic1700OutputColor, m_childHic1700OutputFont, m_childHic1700OutputLayer,
                   m_childHic1700OutputWidth);
  // The grid's pass, warning and fail colours each have their own key and built-in value.
  readPedproColor("ZR_PEDPRO_Grid_Pass_Color", 36, m_gridPassColor);
  readPedproColor("ZR_PEDPRO_Grid_Warning_Color", 6, m_gridWarningColor);
  readPedproColor("ZR_PEDPRO_Grid_Fail_Color", 186, m_gridFailColor);
  // The grid's font and width use the same key ranges and mapping as the output groups.
  m_gridOutputFont->setIntegerValue(pedproItemOfKey("ZR_PEDPRO_Grid_Font", 3, kPedproFontKey, pedproFontItem));
  m_gridOutputWidth->setIntegerValue(pedproItemOfKey("ZR_PEDPRO_Grid_Width", 2, kPedproWidthKey, pedproWidthItem));
  readPedproLayer("ZR_PEDPRO_AdultFullGrid_Layer", 114, m_gridAdultFullOutputLayer);
  readPedproLayer("ZR_PEDPRO_AdultPartialGrid_Layer", 115, m_gridAdultPartialOutputLayer);
  readPedproLayer("ZR_PEDPRO_ChildFullGrid_Layer", 116, m_gridChildFullOutputLayer);
  readPedproLayer("ZR_PEDPRO_ChildPartialGrid_Layer", 117, m_gridChildPartialOutputLayer);
  readPedproLayer("ZR_PEDPRO_UntranslatedGrid_Layer", 118, m_gridUntranslatedOutputLayer);
  readPedproOutput("Leg", m_legZonesOutputColor, m_legZonesOutputFont, m_legZonesOutputLayer,
                   m_legZonesOutputWidth);
  readPedproOutput("Interference", m_interferenceColor, m_interferenceFont, m_interferenceLayer,
                   m_interferenceWidth);
  readPedproOutput("Construction", m_constructGeometryColor, m_constructGeometryFont, m_constructGeometryLayer,
                   m_constructGeometryWidth);
  // Runs after the standard is set from its key, so the value blocks match it.
  ResetStandards(m_standard->askInteger());
}

// Copies one standard's lengths, angles and WAD indices from the builder into the value blocks.
// Without a builder, or with a standard outside the list, nothing changes.
void PedestrianProtection::ResetStandards(int standard) {
  ZR::PedestrianProtectionBuilder* b = builder();
  if (!b || standard < 0 || standard >= tessun::kPedproStandardCount) return;
  // Every value is read before any block changes: a list that fails leaves
  // the blocks as they were.
  UICOMP_block* const lengths[] = {m_popupDistance,      m_stepDistance,       m_headDiameter,
                                   m_headDiameterMarginal, m_adultHic1000Offset, m_adultHic1700Offset,
                                   m_childHic1000Offset, m_childHic1700Offset};
  // Block i reads builder position lengthPositions[i]: m_headDiameterMarginal, the fourth block,
  // reads position 7.
  const int lengthPositions[] = {0, 1, 2, 7, 3, 4, 5, 6};
  double lengthValues[8];
  for (int i = 0; i < 8; ++i) lengthValues[i] = b->GetStandardLength(standard, lengthPositions[i]);
  UICOMP_block* const angles[] = {m_frontRefAngle,     m_frontRefAngleMarginal, m_frontRefAngleNCAP,
                                  m_frontRefAngleNCAPMarginal, m_sideRefAngle,  m_sideRefAngleMarginal,
                                  m_sideRefAngleNCAP,  m_sideRefAngleNCAPMarginal, m_adultHic1000Angle,
                                  m_adultHic1700Angle, m_childHic1000Angle,     m_childHic1700Angle,
                                  m_upperBumperAngle,  m_lowerBumperAngle,      m_cornerBumperAngle,
                                  m_cornerBumperAngleMarginal};
  // As with lengths: m_frontRefAngleMarginal, the second block, reads position 9, and
  // m_cornerBumperAngleMarginal, the last, reads position 11.
  const int anglePositions[] = {0, 9, 12, 14, 1, 10, 13, 15, 2, 3, 4, 5, 6, 7, 8, 11};
  double angleValues[16];
  for (int i = 0; i < 16; ++i) angleValues[i] = b->GetStandardAngle(standard, anglePositions[i]);
  UICOMP_block* const wad[] = {m_wadStartValue, m_wadEndValue, m_wadBoundaryValue};
  int wadValues[3];
  for (int i = 0; i < 3; ++i) wadValues[i] = b->GetStandardWadIndex(standard, i);
  for (int i = 0; i < 8; ++i) lengths[i]->setDouble(lengthValues[i]);
  for (int i = 0; i < 16; ++i) angles[i]->setDouble(angleValues[i]);
  for (int i = 0; i < 3; ++i) wad[i]->setIntegerValue(wadValues[i]);
}

void PedestrianProtection::UpdateVisibility() {
  // The type comes from the builder; without a builder it is -1, and the blocks keep their
  // visibility.
  const int type = builder() ? builder()->GetAnalysisType() : -1;
  if (type < 0 || type >= tessun::kPedproTypeCount) return;
  // Type 2 hides every head-related block, and type 1 hides only the leg zones. Example: type 2
  // shows leg zones, hides the windshield, interference and active hood groups, and sets the
  // windshield's step status to 1. Type 0 shows everything.
  const bool head = type != 2;
  m_createHeadImpactZones->setVisibility(head);
  m_createLegImpact->setVisibility(type != 1);
  for (UICOMP_block* b :
       {static_cast<UICOMP_block*>(m_createWrapAroundDistanceLines), static_cast<UICOMP_block*>(m_createReferenceLines),
        static_cast<UICOMP_block*>(m_displayInterferenceResult), static_cast<UICOMP_block*>(m_useMarginal),
        static_cast<UICOMP_block*>(m_processActiveHood), static_cast<UICOMP_block*>(m_createImpactGrid),
        static_cast<UICOMP_block*>(m_windshieldGroup), static_cast<UICOMP_block*>(m_interferenceGroup),
        static_cast<UICOMP_block*>(m_activeHoodGroup)})
    b->setVisibility(head);
  m_windshield->setInteger("StepStatus", head ? 0 : 1);
}

void PedestrianProtection::updateHoodPoints() {
  // A hood selection gives both points status 0; an empty one gives status 1.
  const int status = pedproHasSelection(m_hood) ? 0 : 1;
  m_hingePoint->setInteger("StepStatus", status);
  m_popupPoint->setInteger("StepStatus", status);
}

// Compares the hinge and pop-up points along the vehicle's local X. It shows a message when the
// pop-up point is lower than the hinge by more than kPedproBehindTolerance. Example: hinge 1000,
// pop-up 990, tolerance 5 gives 990 < 995, so the message appears.
void PedestrianProtection::checkPopup() {
  int type = 0;
  double origin[3] = {0, 0, 0};
  double matrix[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Without a vehicle system the check runs on zeros and finds nothing.
  (void)ZR_get_csys(CONTEXT_ask_work_part(), origin, matrix, &type);
  ZR::PedestrianProtectionBuilder* b = builder();
  const tag_t hinge = b->GetHingePoint();
  const tag_t popup = b->GetPopupPoint();
  // The check waits until both points are set.
  if (hinge == NULL_TAG || popup == NULL_TAG) return;
  double hingeAt[3], popupAt[3];
  // A point whose coordinates cannot be read raises an error; no check is shown.
  if (int rc = HK_POINT_ask_coordinates(hinge, hingeAt)) ERROR_raise(rc);
  if (int rc = HK_POINT_ask_coordinates(popup, popupAt)) ERROR_raise(rc);
  const double xh = ZR_LOCAL_X(hingeAt, origin, matrix);
  const double xp = ZR_LOCAL_X(popupAt, origin, matrix);
  if (xp < xh - tessun::kPedproBehindTolerance) tessun::showFeatureDialogMessage(tessun::kPedproPopupBehindMessage);
}

// A builder with a feature opens the sub-dialog as an edit of the builder's tag; otherwise it
// opens a create that is given the builder object.
void PedestrianProtection::runSubDialog(const char* className) {
  ZR::PedestrianProtectionBuilder* b = builder();
  // The sub-dialog's own result tells the main dialog nothing.
  if (b->askFeature() != NULL_TAG)
    (void)UIFW_edit_command(className, b->askTag(), nullptr);
  else
    (void)UIFW_create_command(className, b, nullptr);
}

// Each test runs on its own. The settings buttons open their sub-dialogs, face selections refresh,
// a hood change also updates the point status, and moving either point reruns the pop-up check.
OM::UpdateResult PedestrianProtection::update(UICOMP_block* fired) {
  if (fired == m_editDefaultSettings) runSubDialog(kPedproDefaultSettingsClass);
  if (fired == m_editOutputSettings) runSubDialog(kPedproOutputSettingsClass);
  if (fired == m_bonnetTop || fired == m_bonnetTopNotMirrored || fired == m_windshield) fired->refreshSelection();
  if (fired == m_hood) {
    m_hood->refreshSelection();
    updateHoodPoints();
  }
  if (fired == m_hingePoint || fired == m_popupPoint) checkPopup();
  return {1, -1};
}

bool PedestrianProtection::value_changed(UICOMP_block* changed, const double* value) {
  if (changed == m_standard) {
    // The standard's values come with it; a standard whose values cannot be
    // read is refused, and the dialog keeps the standard and the values it
    // had.
    try {
      ResetStandards(m_standard->askInteger());
    } catch (const Corvane::Error::Exception& e) {
      tessun::showFeatureDialogMessage(e.askCode());
      return false;
    }
    return true;
  }
  // A pop-up distance below kPedproMinLength is refused; there is no upper bound. Every other
  // block's value is accepted.
  if (changed == m_popupDistance && value)
    return tessun::takeCheckedValue(
        {"popupDistance", tessun::kPedproMinLength, tessun::kDialogNoBound, tessun::kPedproPopupDistanceMessage}, *value);
  return true;
}

}  // namespace ZRUI
}  // namespace Corvane

namespace tessun {

// Standards 1 to 3 are kept as they are, and anything else becomes 0: 4 gives 0 and -1 gives 0.
int pedproListStandard(int standard) { return standard >= 1 && standard <= 3 ? standard : 0; }

// Attaches a sub-dialog to the pedestrian protection builder `builder`, or to a new one on the
// work part when it is NULL_TAG. The dialog does not delete the builder on destroy, builds its
// tree in edit form when the builder has a feature, and is marked nested.
Corvane::ZR::PedestrianProtectionBuilder* initPedproSubDialog(Corvane::UICOMP_feature* dialog, tag_t builder,
                                                               const char* source) {
  if (builder == NULL_TAG)
    if (int rc = JA_FEATURE_create_pedestrian_protection_builder(CONTEXT_ask_work_part(), NULL_TAG, &builder))
      ERROR_raise_with_text(rc, source, __LINE__, "%s", "Create Pedestrian Protection Builder Failed");
  auto* b = static_cast<Corvane::ZR::PedestrianProtectionBuilder*>(
      askBuilderOfTag(builder, Corvane::ZR::PedestrianProtectionBuilder::ThisClassId,
                      Corvane::ZR::PedestrianProtectionBuilder::TypeName, source));
  dialog->setBuilder(b);
  dialog->set_delete_builder_on_destroy(false);
  dialog->create_tree(b && b->askFeature() != NULL_TAG);
  Corvane::UICOMP_feature::UiOptions* options = dialog->ask_ui_options();
  // The options are logged only once, before `nested` is changed.
  if (!options->logged) OM__log(options);
  options->nested = 1;
  return b;
}

}  // namespace tessun

namespace {
// Stored as a named character array so that it can be used as the template argument of
// runFeatureDialogCommand.
constexpr char kPedestrianProtectionClass[] = "Corvane::ZRUI::PedestrianProtection";
const tessun::FeatureDialogLaunch kPedestrianProtectionLaunch = {
    "Pedestrian Protection", tessun::runFeatureDialogCommand<kPedestrianProtectionClass>, nullptr,
    "ZRUI_PedestrianProtection"};
}  // namespace

// Mode 0 creates and mode 1 edits `feature` through the shared launcher.
int ZR_PedestrianProtection_launch(int mode, tag_t feature) {
  return tessun::launchFeatureDialog(kPedestrianProtectionLaunch, mode, feature);
}

// Create entry with no feature.
void ZR_PedestrianProtection_ui_main() { ZR_PedestrianProtection_launch(0, NULL_TAG); }

int ZR_PEDPRO_edit_ui(tag_t object, void*, int status[3]) {
  // The edit path calls back into the launcher above for the object being edited.
  return tessun::runFeatureDialogEdit(ZR_PedestrianProtection_launch, object, status);
}
