// The seat belt anchorage dialog.
#include "feature_dialogs/ZRUI_SeatBeltAnchorage.h"

#include "feature_dialogs/zr_sba_dialog_rules.h"
#include "occupant_checks/zr_sbawiz_defaults.h"

namespace Corvane {
namespace ZRUI {

// Uses the same class name string as kSeatBeltAnchorageClass near the end of this file, the class
// that the launch command is built on.
ZRUI_DEFINE_FEATURE_DIALOG(SeatBeltAnchorage, "Corvane::ZRUI::SeatBeltAnchorage")

namespace {

// Registration happens when this namespace-scope object is constructed; nothing else in the file
// refers to it.
const tessun::ClassRegistrar<SeatBeltAnchorage> seatBeltAnchorageRegistrar;

// Adapts ask_builder_of_tag to the slot in kSeatBeltBuilder: the returned SeatBeltAnchorageBuilder
// pointer converts implicitly to the JA_BUILDER pointer that the slot expects.
Corvane::JA_BUILDER* lookUpSeatBeltBuilder(tag_t tag) { return SeatBeltAnchorage::ask_builder_of_tag(tag); }

// The init road's row: the host function that creates the builder, the message for when creating
// it fails, and the lookup above for a builder read back from a tag.
const tessun::FeatureDialogBuilder kSeatBeltBuilder = {
    "Seat Belt Anchorage", "ZRUI_SeatBeltAnchorage", JA_FEATURE_create_seat_belt_anchorage_builder,
    "Create SeatBeltAnchorage Feature Builder Failed", lookUpSeatBeltBuilder};

// An edit shows the stored SgRP as a point too, and the stored back angle on
// its scale; both modes then show the blocks of the standard. A vehicle
// system that cannot be read keeps no edit from opening: the user is told,
// and the point is shown through the absolute system.
void adjustSeatBeltAnchorage(Corvane::UICOMP_feature* dialog, bool editing) {
  // Only implement_init hands this function over, and the dialog it runs on is this class, so the
  // downcast holds.
  auto* belt = static_cast<SeatBeltAnchorage*>(dialog);
  if (editing) {
    double dimensions[3] = {belt->m_sgrpXvalDim->askDouble(), belt->m_sgrpYvalDim->askDouble(),
                            belt->m_sgrpZvalDim->askDouble()};
    double point[3];
    // The module name and __LINE__ go to the frame query so that a failed query can be reported
    // from here; the stored L31, W20 and H70 become an absolute point.
    tessun::sbaSgrpToAbsolute(tessun::sbaSgrpFrameOrAbsolute("ZRUI_SeatBeltAnchorage", __LINE__), dimensions,
                              point);
    belt->m_sgrpPoint->setPoint(point);
    // The scale starts in step with the stored angle, as set_data_from_customer_default does for a
    // new feature.
    belt->m_backAngleDbl->setDouble(belt->m_backAngleDim->askDouble());
  }
  // Runs in both modes, after an edit's point is set, so the blocks shown match the current
  // standard.
  belt->UpdateVisibility();
}

// The count must equal the length of options. Style 0 is the same for all four option enums.
void setSeatBeltOptions(UICOMP_block* block, const char* title, int count, const char* const* options) {
  block->setString("Title", title);
  block->setEnumeration("PresentationStyle", 0);
  block->setStrings("Titles", count, options);
}

}  // namespace

ZR::SeatBeltAnchorageBuilder* SeatBeltAnchorage::ask_builder_of_tag(tag_t builder) {
  // The class id and type name let the shared lookup check the object's type before the
  // static_cast trusts it.
  return static_cast<ZR::SeatBeltAnchorageBuilder*>(
      tessun::askBuilderOfTag(builder, ZR::SeatBeltAnchorageBuilder::ThisClassId,
                              ZR::SeatBeltAnchorageBuilder::TypeName, "ZRUI_SeatBeltAnchorage"));
}

void SeatBeltAnchorage::init(tag_t feature) {
  // The base init runs first, and only then the builder row and the adjustment.
  UICOMP_feature::init(feature);
  implement_init(feature);
}

void SeatBeltAnchorage::implement_init(tag_t feature) {
  tessun::implementFeatureDialogInit(this, feature, kSeatBeltBuilder, adjustSeatBeltAnchorage);
}

void SeatBeltAnchorage::dialog_post_constructor(void* data) { UICOMP_feature::dialog_post_constructor(data); }

// OK adds no check of its own here.
bool SeatBeltAnchorage::okay() { return true; }

const char* SeatBeltAnchorage::ask_icon() { return "seat_belt"; }

const char* SeatBeltAnchorage::ask_help_context() { return "DSN_zr_seat_belt_anchorages"; }

void SeatBeltAnchorage::set_default_configuration() {
  set_title("SeatBeltAnchorage");
  UICOMP_block* standard[] = {m_standard, m_j383Illu, m_j1369Illu};
  m_standardGrp->setMembers(3, standard);
  UICOMP_block* sgrp[] = {m_sgrpXvalDim, m_sgrpYvalDim, m_sgrpZvalDim, m_sgrpPoint};
  m_sgrpGrp->setMembers(4, sgrp);
  UICOMP_block* back[] = {m_backAngleDim, m_backAngleDbl};
  m_backAngleGrp->setMembers(2, back);
  UICOMP_block* floor[] = {m_floorHeightDim};
  m_floorHeightGrp->setMembers(1, floor);
  UICOMP_block* options[] = {m_anchorageLocation, m_beltRouting, m_seatType, m_seatPosition};
  m_optionGrp->setMembers(4, options);
  // Both illustration buttons bind to the builder that askBuilder returns when the configuration
  // runs.
  m_j383Illu->bindAction(JA_SEAT_BELT_ANCHORAGE_BUILDER_j383_illu, askBuilder());
  m_j1369Illu->bindAction(JA_SEAT_BELT_ANCHORAGE_BUILDER_j1369_illu, askBuilder());

  m_standardGrp->setString("Title", "Standard");
  m_standard->setLogical("TitleVisibility", false);
  const char* const standards[] = {"J383 Seat Belt Anchorage", "J1369 Child Restraint Tether Straps",
                                   "Both J383 and J1369"};
  // UpdateVisibility passes the chosen entry's integer to sbaStandardVisibility, so changing the
  // order of these titles changes which blocks each standard shows.
  m_standard->setStrings("Titles", 3, standards);
  m_j383Illu->setString("Title", "J383 Illustration");
  m_j383Illu->setLogical("UIOnly", false);
  m_j383Illu->setString("Icon", "book");
  m_j383Illu->setString("Tooltip", "Illustration");
  m_j1369Illu->setString("Title", "J1369 Illustration");
  m_j1369Illu->setString("Icon", "book");
  m_j1369Illu->setString("Tooltip", "Illustration");
  m_sgrpGrp->setString("Title", "SgRP Point");
  m_sgrpXvalDim->setString("Title", "Length (L31)");
  m_sgrpYvalDim->setString("Title", "Width (W20)");
  m_sgrpZvalDim->setString("Title", "Height (H70)");
  // Uses the same snap mask and selection setting as the V1 and V2 points of the eye dialogs.
  m_sgrpPoint->setBits("SnapMask", 8188);
  m_sgrpPoint->setSetting("selection", 3);
  m_backAngleGrp->setString("Title", "Back Angle");
  m_backAngleDim->setString("Title", "Back Angle (A40)");
  m_backAngleDbl->setString("Title", "back angle scale");
  m_backAngleDbl->setLogical("TitleVisibility", false);
  m_backAngleDbl->setInteger("Width", 0);
  m_backAngleDbl->setEnumeration("PresentationStyle", 2);
  // The scale is held to tessun's range. A value typed into the dimension is instead bounded by
  // sbaClampBackAngle in update.
  m_backAngleDbl->setReal("MaximumValue", tessun::kSbaMaxBackAngle);
  m_backAngleDbl->setReal("MinimumValue", tessun::kSbaMinBackAngle);
  m_floorHeightGrp->setString("Title", "Floor Height");
  m_floorHeightDim->setString("Title", "Floor Height");
  m_optionGrp->setString("Title", "Options");
  // The order of the entries in these four option lists is the integer each enum reports. The
  // first three enums feed ZR_SBAWIZ_zone_picture_index in update.
  const char* const locations[] = {"Vehicle Structure", "Seat Assembly"};
  setSeatBeltOptions(m_anchorageLocation, "Anchorage Location", 2, locations);
  const char* const routings[] = {"Outside Seat Thru Seat Spring", "To Anchorage"};
  setSeatBeltOptions(m_beltRouting, "Belt Routing", 2, routings);
  const char* const seatTypes[] = {"Movable Front", "Movable Rear", "Fixed"};
  setSeatBeltOptions(m_seatType, "Seat Type", 3, seatTypes);
  const char* const positions[] = {"Left", "Right", "Not Outboard"};
  setSeatBeltOptions(m_seatPosition, "Seating Position", 3, positions);
  askStandardBlock()->setVisibility(false);
}

// The part units argument is ignored; every value comes from the wizard's defaults.
void SeatBeltAnchorage::set_data_from_customer_default(int) {
  // Uses the same toolbar mask that setEyeToolbarMasks gives the eye dialogs' blocks.
  m_sgrpPoint->setBits("ToolbarToggleMask", 664);
  ZR_sba_default_value_s defaults;
  ZR_SBAWIZ_read_default_values(&defaults);
  m_standard->setIntegerValue(defaults.standard);
  m_anchorageLocation->setIntegerValue(defaults.anchorage_location);
  m_beltRouting->setIntegerValue(defaults.belt_routing_type);
  m_seatType->setIntegerValue(defaults.seat_type);
  m_seatPosition->setIntegerValue(defaults.seat_position);
  m_sgrpXvalDim->setDouble(defaults.L31);
  m_sgrpYvalDim->setDouble(defaults.W20);
  m_sgrpZvalDim->setDouble(defaults.H70);
  // A40 goes to both back angle blocks, so the dimension and the scale start equal.
  m_backAngleDim->setDouble(defaults.A40);
  m_backAngleDbl->setDouble(defaults.A40);
  m_floorHeightDim->setDouble(defaults.floor_height);
}

void SeatBeltAnchorage::UpdateVisibility() {
  // The three pelvic option enums share one flag; the seating position has its own.
  const tessun::SbaStandardVisibility shown = tessun::sbaStandardVisibility(m_standard->askInteger());
  m_j383Illu->setVisibility(shown.j383Illustration);
  m_j1369Illu->setVisibility(shown.j1369Illustration);
  m_anchorageLocation->setVisibility(shown.pelvicOptions);
  m_beltRouting->setVisibility(shown.pelvicOptions);
  m_seatType->setVisibility(shown.pelvicOptions);
  m_seatPosition->setVisibility(shown.seatPosition);
}

// The vehicle system is asked only when the SgRP is mapped. A query that
// fails does not stop the update: it is reported, and the SgRP is mapped
// through the absolute system, as on a part without a vehicle system.
OM::UpdateResult SeatBeltAnchorage::update(UICOMP_block* fired) {
  // Each test is separate and compares against the one fired block, so at most one branch acts per
  // call.
  if (fired == m_standard) UpdateVisibility();
  // A picked point is mapped back into vehicle dimensions through the same frame query, which
  // keeps the point and the three dimensions in agreement.
  if (fired == m_sgrpPoint) {
    double point[3], dimensions[3];
    m_sgrpPoint->askPoint(point);
    tessun::sbaSgrpToVehicle(tessun::sbaSgrpFrameOrAbsolute("ZRUI_SeatBeltAnchorage", __LINE__), point, dimensions);
    m_sgrpXvalDim->setDouble(dimensions[0]);
    m_sgrpYvalDim->setDouble(dimensions[1]);
    m_sgrpZvalDim->setDouble(dimensions[2]);
  }
  // An edit to any one of the three dimensions moves the point, using all three current values.
  if (fired == m_sgrpXvalDim || fired == m_sgrpYvalDim || fired == m_sgrpZvalDim) {
    const double dimensions[3] = {m_sgrpXvalDim->askDouble(), m_sgrpYvalDim->askDouble(), m_sgrpZvalDim->askDouble()};
    double point[3];
    tessun::sbaSgrpToAbsolute(tessun::sbaSgrpFrameOrAbsolute("ZRUI_SeatBeltAnchorage", __LINE__), dimensions, point);
    m_sgrpPoint->setPoint(point);
  }
  if (fired == m_backAngleDim) {
    // The clamped angle is written back into the dimension too, so the dimension and the scale
    // never hold different values after this step.
    const double angle = tessun::sbaClampBackAngle(m_backAngleDim->askDouble());
    m_backAngleDim->setDouble(angle);
    m_backAngleDbl->setDouble(angle);
  }
  // A value from the scale goes into the dimension unclamped; the scale's minimum and maximum
  // already bound it.
  if (fired == m_backAngleDbl) m_backAngleDim->setDouble(m_backAngleDbl->askDouble());
  if (fired == m_j383Illu)
    ZR_SBAWIZ_display_zone_illustration(
        ZR_SBAWIZ_zone_picture_index(m_anchorageLocation->askInteger(), m_beltRouting->askInteger(),
                                     m_seatType->askInteger()),
        "Display illustration for pelvic restraint and upper torso restraint.", "Illustration");
  if (fired == m_j1369Illu)
    ZR_SeatBeltAnchorage_show_tether_illustration("Display illustration for child restraint tether straps.",
                                                  "Illustration");
  // Every path returns the same result, whichever block fired.
  return {1, -1};
}

}  // namespace ZRUI
}  // namespace Corvane

namespace {
constexpr char kSeatBeltAnchorageClass[] = "Corvane::ZRUI::SeatBeltAnchorage";
const tessun::FeatureDialogLaunch kSeatBeltAnchorageLaunch = {
    "Seat Belt Anchorage", tessun::runFeatureDialogCommand<kSeatBeltAnchorageClass>, nullptr,
    "ZRUI_SeatBeltAnchorage"};
}  // namespace

// Forwards unchanged to the wizard's tether illustration.
void ZR_SeatBeltAnchorage_show_tether_illustration(const char* header, const char* title) {
  ZR_SBAWIZ_display_tether_illustration(header, title);
}

int ZR_SeatBeltAnchorage_launch(int mode, tag_t feature) {
  return tessun::launchFeatureDialog(kSeatBeltAnchorageLaunch, mode, feature);
}

// Mode 0 with NULL_TAG: the create road.
void ZR_SeatBeltAnchorage_ui_main() { ZR_SeatBeltAnchorage_launch(0, NULL_TAG); }

int ZR_SeatBeltAnchorage_edit_ui(tag_t object, void*, int status[3]) {
  // Hands the object and the status array to the shared edit runner, with this file's launcher as
  // the launcher to call.
  return tessun::runFeatureDialogEdit(ZR_SeatBeltAnchorage_launch, object, status);
}
